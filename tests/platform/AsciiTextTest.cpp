/*
 * Checks the ASCII-only text helpers: changing case and comparing without case leave bytes above
 * 127 alone, the trims drop bytes by their code, and cut keeps at most the given count.
 */
#include "platform/AsciiText.h"

#include <gtest/gtest.h>

TEST(AsciiText, CasingTouchesAsciiLettersOnly)
{
    EXPECT_EQ(ascii::upper("abz_09\xe9\xff"), "ABZ_09\xe9\xff");
    EXPECT_EQ(ascii::lower("ABZ[\xc9"), "abz[\xc9");
    EXPECT_TRUE(ascii::equalsNoCase("NimboCheckBox", "nimbocheckbox"));
    EXPECT_FALSE(ascii::equalsNoCase("\xe9", "\xc9"));
}

TEST(AsciiText, TrimsByCode)
{
    EXPECT_EQ(ascii::trimControl(" \t\x01"
                                 "a b\r\n "),
              "a b");
    // Unlike trimControl, trimBlanks drops only the blanks and keeps the \x01 at either end.
    EXPECT_EQ(ascii::trimBlanks(" \t\x01"
                                "a\x01\t "),
              "\x01"
              "a\x01");
    EXPECT_TRUE(ascii::isBlank(" \t\r\n"));
    EXPECT_FALSE(ascii::isBlank(" x "));
    EXPECT_EQ(ascii::cut("abcdef", 3), "abc");
    EXPECT_EQ(ascii::cut("ab", 3), "ab");
}
