// Reads arbitrary bytes as an RTF topic file and checks it: the reader must
// end, never recurse past its stack, and never touch memory it does not own.
// Read topic by topic, as `check` reads a file, it must give the same warnings.
#include "FuzzInput.h"

#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TopicDocument document =
        readTopicText(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::vector<TopicProblem> problems = checkTopics(document);
    checkJson(document, problems);
    const std::string warnings = warningLines("f.rtf", problems);

    TopicChecker checker;
    const TopicDocument byTopic =
        readTopicTextByTopic(std::string_view(reinterpret_cast<const char *>(data), size), checker);
    fuzzCheck(warningLines("f.rtf", checker.finish(byTopic.readProblems)) == warnings,
              "the same warnings read topic by topic");
    return 0;
}
