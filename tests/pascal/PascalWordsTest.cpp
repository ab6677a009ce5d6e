// The lexer's look-up of the words the reader gives a meaning to: the same
// number whether sixteen bytes are compared at once or one at a time.
#include "pascal/PascalWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string mixedCase(std::string_view word)
{
    std::string text(word);
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
    return text;
}

TEST(PascalWords, EachWordInAnyCaseAndItsNearMisses)
{
    for (std::size_t i = 1; i < pascal::words::Count; ++i) {
        const std::string word(pascal::words::Table[i].text);
        SCOPED_TRACE(word);
        for (const std::string &name :
             {word, mixedCase(word), word + "s", word.substr(1), word + "_", "x" + word}) {
            const bool isWord = name == word || name == mixedCase(word);
            // In a longer text, where sixteen bytes can be read from the name,
            // and alone at the end of its text.
            const std::string text = name + " := 0123456789ABCDEFGHIJ";
            const std::uint8_t inText =
                pascal::wordNumber(std::string_view(text).substr(0, name.size()), text.size());
            const std::uint8_t alone = pascal::wordNumber(name, name.size());
            EXPECT_EQ(inText, pascal::wordNumber(name)) << name;
            EXPECT_EQ(alone, pascal::wordNumber(name)) << name;
            if (isWord) {
                EXPECT_EQ(inText, i) << name;
            }
        }
    }
    for (const std::string_view other : {"TButton", "x", "_", "a1", "ends", "en", "Caption"})
        EXPECT_EQ(pascal::wordNumber(other, 64), pascal::wordNumber(other)) << other;
    EXPECT_EQ(pascal::wordNumber("TButton"), 0);
    EXPECT_EQ(pascal::wordNumber("END", 64), pascal::wordNumber("end"));
}

} // namespace
