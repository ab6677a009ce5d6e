// Reads arbitrary bytes as an RTF topic file and checks it: the reader must
// end, never recurse past its stack, and never touch memory it does not own.
#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TopicDocument document =
        readTopicText(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::vector<TopicProblem> problems = checkTopics(document);
    checkJson(document, problems);
    warningLines("f.rtf", problems);
    return 0;
}
