#include "topics/LineIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Line and column of every offset, the end of the file included, counted one
// byte at a time.
std::vector<SourcePosition> positionsByteByByte(const std::string &text)
{
    std::vector<SourcePosition> positions;
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        positions.push_back({line, column});
        if (i == text.size())
            break;
        const bool endsLine =
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        if (endsLine) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return positions;
}

void expectPositionsOf(const std::string &text)
{
    const std::vector<SourcePosition> expected = positionsByteByByte(text);
    // Asked in file order, backwards and out of order, as the reader asks.
    const LineIndex lines(text);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(lines.at(i), expected[i])
            << "offset " << i << " of " << testing::PrintToString(text);
    for (std::size_t i = expected.size(); i-- > 0;)
        ASSERT_EQ(lines.at(i), expected[i]) << "offset " << i << " backwards";
    for (std::size_t i = 0; i < expected.size(); i += 7)
        ASSERT_EQ(lines.at((i * 31) % expected.size()), expected[(i * 31) % expected.size()]);
}

} // namespace

TEST(LineIndex, EndsOfLineOfEveryKind)
{
    for (const std::string &text :
         std::vector<std::string>{"", "a", "\n", "\r", "\r\n", "\n\r", "\r\r\n\n", "a\rb\nc\r\nd",
                                  std::string(15, 'x') + "\r\n" + std::string(14, 'y') + "\r",
                                  std::string(31, 'x') + "\r\nz"})
        expectPositionsOf(text);
}

// Line ends at every place of the steps of many bytes the index scans in.
TEST(LineIndex, RandomTextsMatchCountingByteByByte)
{
    std::mt19937 random(4242);
    const std::string alphabet = "ab\r\n\r\n{}\\";
    for (int i = 0; i < 2000; ++i) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 80)(random), ' ');
        for (char &c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0,
                                                                    alphabet.size() - 1)(random)];
        expectPositionsOf(text);
    }
}
