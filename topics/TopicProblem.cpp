/*
 * Gives each problem kind its script-facing name and its fixed message by indexing one table with
 * the kind's value. makeProblem copies that message into a new problem, and quotedText prepares a
 * text of the file for quoting inside a message.
 */
#include "topics/TopicProblem.h"

#include "platform/AsciiText.h"
#include "topics/Utf8.h"

#include <array>

namespace {

struct KindText {
    std::string_view name;
    std::string_view message; // empty where the message names what it is about
};

// In the order of TopicProblem::Kind.
constexpr std::array<KindText, 11> kindTexts{{
    {"undefined-jump", ""},
    {"duplicate-context", ""},
    {"no-context", "topic without context string"},
    {"no-title", "topic without title"},
    {"keywords-without-context", "keywords in a topic without context string"},
    {"unbalanced-groups", "unbalanced groups"},
    {"control-word-too-long", "control word too long"},
    {"too-deep", "groups nested too deeply"},
    {"unknown-code-page", ""},
    {"not-rtf", "not an RTF file"},
    {"no-topics", "file without topics"},
}};

} // namespace

std::string_view problemKindName(TopicProblem::Kind kind)
{
    return kindTexts[static_cast<std::size_t>(kind)].name;
}

TopicProblem makeProblem(TopicProblem::Kind kind, SourcePosition where, int topic)
{
    // Kinds whose table message is empty yield an empty message, which the caller then fills in;
    // setCodePage does this for unknown code pages.
    return {kind, where, std::string(kindTexts[static_cast<std::size_t>(kind)].message), topic};
}

std::string quotedText(std::string_view text)
{
    return ascii::escapeControls(shortenedText(text));
}
