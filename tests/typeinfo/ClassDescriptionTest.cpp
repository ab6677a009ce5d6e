/*
 * Checks parseClassDescription, which reads an INI-style class description into a ClassTypeInfo,
 * and rejectionMessage, which formats a problem for one file. A result is accepted only when it
 * has no problem; otherwise problem holds the first reason, and problemLine holds its 1-based
 * line, or 0 when a required key is missing from the whole file. typeNameLine records where
 * TypeName stood, and WriteTypeReport turns an accepted description into report lines. The same
 * sample is joined with each line-end style to show that the parser treats them alike.
 */
#include "typeinfo/ClassDescription.h"
#include "typeinfo/TypeReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char *const SampleLines[] = {
    "; TSampleButton, described for its help file",
    "[Class]",
    "TypeName=TSampleButton",
    "UnitName=Samples.SampleButton",
    "InstanceSize=412",
    "Parents=TCustomButton, TButtonControl, TWinControl, TControl, TComponent, TPersistent, "
    "TObject",
    "",
    "[Properties]",
    "Caption=String, tkLString",
    "Flat=Boolean, tkEnumeration",
    "Glyph=TBitmap, tkClass",
    "OnClick=TNotifyEvent, tkMethod",
};

// Ends every sample line with lineEnd; with endLastLine false the final end is cut, so for "\r\n"
// the last two bytes are erased and the text stops at the end of the last line.
std::string joined(const char *lineEnd, bool endLastLine = true)
{
    std::string text;
    for (const char *line : SampleLines)
        text += std::string(line) + lineEnd;
    if (!endLastLine)
        text.erase(text.size() - std::string(lineEnd).size());
    return text;
}

void expectSample(const ClassDescription &d)
{
    // Stops here on rejection, since every check below reads d.info.
    ASSERT_TRUE(d.accepted()) << "line " << d.problemLine << ": " << d.problem;
    const ClassTypeInfo &info = d.info;
    EXPECT_EQ(info.TypeName, "TSampleButton");
    EXPECT_EQ(info.Kind, TTypeKind::tkClass);
    EXPECT_EQ(info.UnitName, "Samples.SampleButton");
    EXPECT_EQ(info.InstanceSize, 412);
    EXPECT_EQ(info.Parents,
              (std::vector<std::string>{"TCustomButton", "TButtonControl", "TWinControl",
                                        "TControl", "TComponent", "TPersistent", "TObject"}));
    // Each property value is a type name and, after a comma, a type kind; the two entries in the
    // middle are not checked again.
    ASSERT_EQ(info.PropCount(), 4);
    EXPECT_EQ(info.Props[0].Name, "Caption");
    EXPECT_EQ(info.Props[0].PropTypeName, "String");
    EXPECT_EQ(info.Props[0].PropTypeKind, TTypeKind::tkLString);
    EXPECT_EQ(info.Props[3].Name, "OnClick");
    EXPECT_EQ(info.Props[3].PropTypeKind, TTypeKind::tkMethod);
    EXPECT_EQ(d.typeNameLine, 3);
}

TEST(ClassDescription, LineEndsOfEveryEditorAndAByteOrderMark)
{
    expectSample(parseClassDescription(joined("\n")));
    expectSample(parseClassDescription(joined("\r")));
    expectSample(parseClassDescription(joined("\r\n")));
    expectSample(parseClassDescription(joined("\r\n", false)));
    // A byte-order mark before the first line is dropped, so keys and line numbers come out as
    // they would without it.
    expectSample(parseClassDescription("\xEF\xBB\xBF" + joined("\r\n")));
    // Anywhere else a byte-order mark is text of the line.
    const ClassDescription inKey =
        parseClassDescription("[Class]\n\xEF\xBB\xBFTypeName=TA\nUnitName=U\n");
    EXPECT_EQ(inKey.problemLine, 2);
    EXPECT_EQ(inKey.problem, "unknown key \xEF\xBB\xBFTypeName");
}

TEST(ClassDescription, LineNumbersCountEveryKindOfLineEnd)
{
    // CR LF is one line end, LF CR two.
    const ClassDescription d = parseClassDescription("[Class]\r\n\n\r\r\nTypeName=1\n");
    EXPECT_EQ(d.problemLine, 5);
    const ClassDescription lfcr = parseClassDescription("[Class]\n\r;\r\nTypeName=1\n");
    EXPECT_EQ(lfcr.problemLine, 4);
}

TEST(ClassDescription, CtrlZEndsTheFile)
{
    // Everything after a Ctrl-Z byte is ignored, here a bad section that would otherwise be
    // rejected.
    expectSample(parseClassDescription(joined("\r\n") + "\x1a[Broken]\r\nX=\r\n"));
    const ClassDescription cut = parseClassDescription("[Class]\nTypeName=TA\x1a\nUnitName=U\n");
    EXPECT_EQ(cut.problem, "missing UnitName");
    EXPECT_EQ(cut.problemLine, 0);
}

TEST(ClassDescription, LineSyntax)
{
    // In order, these lines show that a key above any section is ignored, section names ignore
    // letter case and blanks inside the brackets, a ';' after leading blanks starts a comment, a
    // line without '=' is skipped, keys ignore case and surrounding blanks, one pair of matching
    // quotes around the whole value is removed, leading zeros are allowed up to the maximum, and a
    // blank Parents means none. Reopening [Class] with no keys is accepted.
    const ClassDescription d =
        parseClassDescription("TypeName=Ignored above any section\n"
                              "  \t[ cLaSs ]\t \n"
                              "\t; UnitName=Commented\n"
                              "words without an equals sign\n"
                              " typename \t=\t 'TQuoted' \n"
                              "UNITNAME=\"A.B_2.c\"\n"
                              "instancesize=0002147483647\n"
                              "Parents= \t \n"
                              "[PROPERTIES]\n"
                              "Tuple = \"TPair<string, Integer>, TKRECORD\" \n"
                              "Plain=Variant\n"
                              "Padded=  Set of Byte \t,\t tkSet  \n"
                              "[Class]\n"
                              "[properties]\n"
                              "Quoted=' String', tkString\n"
                              "Mismatched='Char\", tkChar\n");
    ASSERT_TRUE(d.accepted()) << "line " << d.problemLine << ": " << d.problem;
    EXPECT_EQ(d.info.TypeName, "TQuoted");
    EXPECT_EQ(d.typeNameLine, 5);
    EXPECT_EQ(d.info.UnitName, "A.B_2.c");
    EXPECT_EQ(d.info.InstanceSize, 2147483647);
    EXPECT_TRUE(d.info.Parents.empty()) << "blank Parents: a root class";
    const std::vector<PropInfo> &p = d.info.Props;
    // The kind is taken after the last comma, so commas inside the type name stay, and the kind's
    // letter case does not matter.
    ASSERT_EQ(p.size(), 5u) << "a second [Properties] continues the first";
    EXPECT_EQ(p[0].PropTypeName, "TPair<string, Integer>");
    EXPECT_EQ(p[0].PropTypeKind, TTypeKind::tkRecord);
    EXPECT_EQ(p[1].PropTypeName, "Variant");
    EXPECT_EQ(p[1].PropTypeKind, TTypeKind::tkUnknown) << "no kind: not an event";
    EXPECT_EQ(p[2].PropTypeName, "Set of Byte");
    EXPECT_EQ(p[2].PropTypeKind, TTypeKind::tkSet);
    EXPECT_EQ(p[3].PropTypeName, "' String'") << "quotes enclose the whole value only: they stay";
    // Quotes that do not match are not a pair, so both stay.
    EXPECT_EQ(p[4].PropTypeName, "'Char\"");
}

TEST(ClassDescription, DefaultsOfTheOptionalKeysAndAnEmptyClass)
{
    const ClassDescription d = parseClassDescription("[Class]\nTypeName=_A1\nUnitName=U\n");
    ASSERT_TRUE(d.accepted()) << d.problem;
    // Missing optional keys default to size 0, no parents and no properties; an empty [Properties]
    // section is accepted as well.
    EXPECT_EQ(d.info.InstanceSize, 0);
    EXPECT_TRUE(d.info.Parents.empty());
    EXPECT_EQ(d.info.PropCount(), 0);
    const ClassDescription emptySection =
        parseClassDescription("[Class]\nTypeName=TA\nUnitName=U\n[Properties]\n");
    EXPECT_TRUE(emptySection.accepted());
    EXPECT_EQ(emptySection.info.PropCount(), 0);
}

TEST(ClassDescription, NamesOfTwoHundredFiftyFiveBytesAndThirtyTwoThousandProperties)
{
    // 255 bytes is the longest name accepted; the unit name is 127 + 1 + 127 = 255 including its
    // dot, and the property name and its type are 255 each.
    const std::string longest(255, 'N');
    std::string text = "[Class]\nTypeName=" + longest + "\nUnitName=" + std::string(127, 'u') +
                       "." + std::string(127, 'v') + "\nParents=" + longest + "\n[Properties]\n" +
                       longest + "=" + longest + ", tkClass\n";
    // The 255-byte property plus P1 to P32766 make 32767 properties, the largest count accepted.
    for (int i = 1; i < 32767; ++i)
        text.append("P").append(std::to_string(i)).append("=Integer, tkInteger\n");
    const ClassDescription d = parseClassDescription(text);
    ASSERT_TRUE(d.accepted()) << "line " << d.problemLine << ": " << d.problem;
    EXPECT_EQ(d.info.PropCount(), 32767);
    EXPECT_EQ(d.info.TypeName.size(), 255u);
}

TEST(ClassDescription, ReportOfADescribedClass)
{
    const ClassDescription d = parseClassDescription(
        "[Class]\nTypeName=TGauge_2\nUnitName=Gauges.Round\nInstanceSize=0096\n"
        "Parents=TGraphicControl,TControl , TComponent\n"
        "[Properties]\nValue_Max=Integer, tkInteger\nValue2=Integer, tkInteger\n"
        "ValueMax=Integer, tkInteger\nValue=Double, tkFloat\nvalue_=Byte, tkInteger\n"
        "OnChange=TNotifyEvent, tkMethod\nA1=TPair<string, Integer>, tkRecord\n");
    ASSERT_TRUE(d.accepted()) << d.problem;
    std::vector<std::string> lines;
    // Traced: Value sorts before Value2 as its prefix, Value2 before ValueMax because a digit
    // sorts below M, ValueMax before value_ because M sorts below the underscore, and value_
    // before Value_Max as its prefix with case ignored. InstanceSize 0096 prints as 96, the unit
    // name gains .pas, and parents keep their order with blanks trimmed.
    WriteTypeReport(d.info, lines);
    // Digits fold below every letter, the underscore above them; a name that
    // begins another sorts first.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Type Name: TGauge_2",
                         "Type Kind: tkClass",
                         "Size: 96 bytes",
                         "Defined in: Gauges.Round.pas",
                         "",
                         "=== Parent classes ===",
                         "TGraphicControl",
                         "TControl",
                         "TComponent",
                         "",
                         "=== Properties (7) ===",
                         "A1: TPair<string, Integer>",
                         "OnChange: TNotifyEvent",
                         "Value: Double",
                         "Value2: Integer",
                         "ValueMax: Integer",
                         "value_: Byte",
                         "Value_Max: Integer",
                     }));
}

TEST(ClassDescription, rejectionMessage)
{
    // The message is the path, "line " with the number, and the reason, joined by ": ".
    EXPECT_EQ(rejectionMessage("classes/a.classinfo", 12, "empty type name"),
              "classes/a.classinfo: line 12: empty type name");
    // One message is one line: control characters of a name are escaped.
    EXPECT_EQ(rejectionMessage("classes/a\x1b[2J\nb.classinfo", 3, "not an identifier: x\ty"),
              "classes/a\\x1B[2J\\x0Ab.classinfo: line 3: not an identifier: x\\x09y");
}

} // namespace
