#pragma once

#include "topics/SourcePosition.h"

#include <string>
#include <string_view>

// One warning of the check. The kinds are declared in the order in which
// warnings at the same place are listed.
struct TopicProblem {
    enum class Kind {
        UndefinedJump,
        DuplicateContext,
        NoContext,
        NoTitle,
        KeywordsWithoutContext,
        UnbalancedGroups,
        ControlWordTooLong,
        TooDeep,
        UnknownCodePage,
        NotRtf,
        NoTopics,
    };

    Kind kind = Kind::NoTopics;
    SourcePosition where;
    std::string message; // UTF-8
    int topic = -1;      // index of the topic it concerns in TopicDocument::topics, or -1
};

// "undefined-jump", "duplicate-context", ...: the name scripts see.
std::string_view problemKindName(TopicProblem::Kind kind);

// A text of the file as a message quotes it: cut as texts shown to the user
// are cut, its control characters written as \xHH.
std::string quotedText(std::string_view text);

// A problem whose message is fixed by its kind.
TopicProblem makeProblem(TopicProblem::Kind kind, SourcePosition where, int topic = -1);
