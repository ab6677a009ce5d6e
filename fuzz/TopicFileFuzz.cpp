// Reads arbitrary bytes as an RTF topic file and checks it: the reader must
// end, never recurse past its stack, and never touch memory it does not own.
// Read topic by topic, as `check` reads a file, it must give the same warnings
// and the same JSON document. Any exception is a fault: the reader has no
// documented error.
#include "FuzzInput.h"

#include "platform/FastPaths.h"
#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TopicDocument document =
        readTopicText(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::vector<TopicProblem> problems = checkTopics(document);
    checkJson(document, problems);
    const std::string warnings = warningLines("f.rtf", problems);

    const std::string_view bytes = fuzzBytes(data, size);
    TopicChecker checker;
    const TopicDocument byTopic = readTopicTextByTopic(bytes, checker);
    fuzzCheck(warningLines("f.rtf", checker.finish(byTopic.readProblems)) == warnings,
              "the same warnings read topic by topic");

    std::ostringstream streamed;
    writeCheckJson(bytes, streamed);
    fuzzCheck(streamed.str() == checkJson(document, problems),
              "the same JSON document written as the topics are read");

    // Without the cache of scanned words and the vector scan of text, the
    // plain scanners read the same.
    fast_paths::setEnabledForTesting(false);
    const TopicDocument plain = readTopicText(bytes);
    const std::string plainJson = checkJson(plain, checkTopics(plain));
    fast_paths::setEnabledForTesting(true);
    fuzzCheck(plainJson == streamed.str(), "the same reading without the fast paths");
    return 0;
}
