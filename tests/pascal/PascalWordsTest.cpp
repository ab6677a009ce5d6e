// The lexer's look-up of the words the reader gives a meaning to: the same
// number whether sixteen bytes are compared at once or one at a time.
#include "pascal/PascalWords.h"
#include "pascal/PascalUnit.h"

#include <gtest/gtest.h>

#include <map>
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
    // As the lexer asks: the word within a text that holds bytes after it.
    const auto inText = [](std::string_view word) {
        const std::string text = std::string(word) + std::string(64, ' ');
        return pascal::wordNumber(std::string_view(text).substr(0, word.size()), text.size());
    };
    for (const std::string_view other : {"TButton", "x", "_", "a1", "ends", "en", "Caption"})
        EXPECT_EQ(inText(other), pascal::wordNumber(other)) << other;
    EXPECT_EQ(pascal::wordNumber("TButton"), 0);
    EXPECT_EQ(inText("END"), pascal::wordNumber("end"));
}

} // namespace

// The table of a unit's names folds the letters of a name eight bytes at a
// time: every byte, at every place of a word and of a name's last part, keeps
// its meaning. Letters match in either case (the later declaration is found),
// every other byte only itself.
TEST(UnitNames, ANameIsFoundByItsUpperCaseWhateverItsBytes)
{
    const auto upper = [](std::string name) {
        for (char &c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return name;
    };
    pascal::UnitDecl unit;
    std::map<std::string, std::uint32_t> latest; // by upper case
    std::uint32_t next = 0;
    for (int byte = 0; byte < 256; ++byte)
        for (const std::size_t length : {1u, 7u, 8u, 9u, 17u}) {
            std::string name(length, 'q');
            name[static_cast<std::size_t>(byte) * 5 % length] = static_cast<char>(byte);
            unit.declare(name, pascal::Symbol{.index = next, .seq = next});
            latest[upper(name)] = next++;
        }
    for (const auto &[name, index] : latest) {
        const pascal::Symbol *found = unit.find(name, next);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->index, index) << name;
    }
    // Bytes next to the letters, and one past ASCII, as a wrong fold would make them.
    for (const std::string_view absent :
         {"QQQQ@QQ", "QQQQQQ[", "QQQQQ\xC1Q", "QQQQQQQQQX", "QQQQQQQQQQQQQQQQQQ"})
        EXPECT_EQ(unit.find(absent, next), nullptr) << absent;
}
