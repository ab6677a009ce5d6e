#include "ReadFixture.h"

#include "topics/LineIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The index fed as the reader feeds it: line ends one by one where it
// passes them, and stretches it skips whole; split at random places, and
// told now and then, as at the end of a topic, to forget what lies before.
void expectPositionsOf(const std::string &text, std::mt19937 &random)
{
    const std::vector<SourcePosition> expected = positionsByteByByte(text);
    LineIndex lines(text);
    std::size_t at = 0;
    std::size_t from = 0; // the first offset not forgotten
    while (at < text.size()) {
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            lines.forgetBefore(at);
            from = at;
        }
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            const std::size_t to = std::min(
                text.size(), at + std::uniform_int_distribution<std::size_t>(0, 9)(random));
            lines.passBytes(at, to);
            at = to;
        } else {
            if (text[at] == '\r' || text[at] == '\n')
                lines.passLineEnd(at);
            ++at;
        }
        // Every offset passed and kept, asked in order, backwards and out of order.
        for (std::size_t i = from; i <= at; ++i)
            ASSERT_EQ(lines.at(i), expected[i])
                << "offset " << i << " of " << testing::PrintToString(text);
        for (std::size_t i = at + 1; i-- > from;)
            ASSERT_EQ(lines.at(i), expected[i]) << "offset " << i << " backwards";
        const std::size_t kept = at + 1 - from;
        for (std::size_t i = 0; i < kept; i += 7)
            ASSERT_EQ(lines.at(from + (i * 31) % kept), expected[from + (i * 31) % kept]);
    }
    ASSERT_EQ(lines.at(text.size()), expected.back());
}

} // namespace

TEST(LineIndex, EndsOfLineOfEveryKind)
{
    std::mt19937 random(77);
    for (const std::string &text :
         std::vector<std::string>{"", "a", "\n", "\r", "\r\n", "\n\r", "\r\r\n\n", "a\rb\nc\r\nd",
                                  std::string(15, 'x') + "\r\n" + std::string(14, 'y') + "\r",
                                  std::string(31, 'x') + "\r\nz"})
        expectPositionsOf(text, random);
}

TEST(LineIndex, RandomTextsMatchCountingByteByByte)
{
    std::mt19937 random(4242);
    const std::string alphabet = "ab\r\n\r\n{}\\";
    for (int i = 0; i < 2000; ++i) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 40)(random), ' ');
        for (char &c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0,
                                                                    alphabet.size() - 1)(random)];
        expectPositionsOf(text, random);
    }
}
