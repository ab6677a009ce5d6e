/*
 * Checks WriteTypeReport, which appends a class report line by line to a vector, and the name
 * order that report uses. SortPropsByName sorts property pointers with CompareFolded, which
 * compares names with letter case folded. A report has four header lines, then a parent section
 * and a property section, each placed after a blank line and written only when it has entries. A
 * type other than a class raises InvalidTypeInformation before any line is appended, and
 * builtInClasses supplies the classes a registry starts from.
 */
#include "typeinfo/TypeReport.h"
#include "components/BuiltInClasses.h"
#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"
#include "typeinfo/ClassRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sorts names through PropInfo pointers, as the report does; the pointers are taken only after
// props is complete, so no reallocation can move their targets.
std::vector<std::string> sortedNames(std::vector<std::string> names)
{
    std::vector<PropInfo> props;
    for (auto &n : names)
        props.push_back({n, "Integer", TTypeKind::tkInteger});
    std::vector<const PropInfo *> refs;
    for (auto &p : props)
        refs.push_back(&p);
    SortPropsByName(refs);
    std::vector<std::string> result;
    for (auto *p : refs)
        result.push_back(p->Name);
    return result;
}

} // namespace

TEST(TypeReport, NimboCheckBoxReportIsExact)
{
    std::vector<std::string> lines;
    WriteTypeReport(nimboCheckBoxTypeInfo(), lines);

    // The 26 properties come out sorted with case ignored: Height, HelpContext, Hint shows letter
    // order past a shared prefix, and PopUpMenu falls between ParentShowHint and ShowHint.
    const std::vector<std::string> expected = {
        "Type Name: TNimboCheckBox",
        "Type Kind: tkClass",
        "Size: " + std::to_string(NimboCheckBoxInstanceSize) + " bytes",
        "Defined in: nimbocheckbox.pas",
        "",
        "=== Parent classes ===",
        "TCustomControl",
        "TWinControl",
        "TControl",
        "TComponent",
        "TPersistent",
        "TObject",
        "",
        "=== Properties (26) ===",
        "Alignment: TLeftRight",
        "Caption: String",
        "Checked: Boolean",
        "Color: TColor",
        "Cursor: TCursor",
        "Enabled: Boolean",
        "Font: TFont",
        "Height: Integer",
        "HelpContext: THelpContext",
        "Hint: String",
        "Left: Integer",
        "Name: TComponentName",
        "OnClick: TNotifyEvent",
        "OnEnter: TNotifyEvent",
        "OnExit: TNotifyEvent",
        "OnKeyDown: TKeyEvent",
        "OnKeyPress: TKeyPressEvent",
        "OnKeyUp: TKeyEvent",
        "OnMouseDown: TMouseEvent",
        "OnMouseUp: TMouseEvent",
        "ParentShowHint: Boolean",
        "PopUpMenu: TPopupMenu",
        "ShowHint: Boolean",
        "Tag: Integer",
        "Top: Integer",
        "Width: Integer",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TypeReport, AppendsWithoutClearing)
{
    std::vector<std::string> lines = {"kept"};
    WriteTypeReport(nimboCheckBoxTypeInfo(), lines);
    EXPECT_EQ(lines.front(), "kept");
    // The report has 40 lines (4 header lines, a blank, a heading and 6 parents, a blank, a
    // heading and 26 properties), so with the kept line there are 41.
    EXPECT_EQ(lines.size(), 41u);
}

TEST(TypeReport, RootClassWithoutPropertiesHasNoSections)
{
    ClassTypeInfo root{"TObject", TTypeKind::tkClass, 4, {}, "System", {}};
    std::vector<std::string> lines;
    WriteTypeReport(root, lines);
    // With no parents and no properties, the blank lines and headings are left out as well.
    EXPECT_EQ(lines, (std::vector<std::string>{"Type Name: TObject", "Type Kind: tkClass",
                                               "Size: 4 bytes", "Defined in: System.pas"}));
}

TEST(TypeReport, CutsLongLinesAt255ButNotTheKindOrSizeLines)
{
    const std::string longName(300, 'N');
    ClassTypeInfo info{longName, TTypeKind::tkClass,
                       8,        {longName},
                       longName, {{longName, "Integer", TTypeKind::tkInteger}}};
    std::vector<std::string> lines;
    WriteTypeReport(info, lines);
    // Four header lines, a blank, a heading, one parent, a blank, a heading and one property make
    // 10 lines.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], ("Type Name: " + longName).substr(0, 255));
    EXPECT_EQ(lines[3], ("Defined in: " + longName).substr(0, 255));
    // The name, unit, parent and property lines are cut to 255 bytes; the property line is 300 N's
    // followed by ": Integer", so all 255 kept bytes are N's.
    EXPECT_EQ(lines[6], longName.substr(0, 255));
    EXPECT_EQ(lines[9], longName.substr(0, 255));
}

TEST(TypeReport, NonClassRaisesBeforeAnyLine)
{
    ClassTypeInfo record{"TPoint", TTypeKind::tkRecord, 8, {}, "Types", {}};
    std::vector<std::string> lines;
    try {
        WriteTypeReport(record, lines);
        FAIL() << "no error";
    } catch (const InvalidTypeInformation &e) {
        EXPECT_STREQ(e.what(), "Invalid type information");
    }
    // The type is checked before anything is appended, so the vector stays empty.
    EXPECT_TRUE(lines.empty());
}

TEST(SortPropsByName, OrderRules)
{
    EXPECT_EQ(sortedNames({"Hint", "HelpContext", "Height"}),
              (std::vector<std::string>{"Height", "HelpContext", "Hint"}));
    EXPECT_EQ(sortedNames({"OnKeyUp", "OnKeyPress", "OnKeyDown"}),
              (std::vector<std::string>{"OnKeyDown", "OnKeyPress", "OnKeyUp"}));
    // A prefix sorts first; digits before letters; underscore after letters.
    EXPECT_EQ(sortedNames({"OnClick", "On"}), (std::vector<std::string>{"On", "OnClick"}));
    // Traced: A9 comes first because 9 is a digit, then Aa and Az by their second letter, and A_
    // comes last.
    EXPECT_EQ(sortedNames({"A_", "Az", "A9", "Aa"}),
              (std::vector<std::string>{"A9", "Aa", "Az", "A_"}));
    EXPECT_EQ(sortedNames({"b", "A", "c"}), (std::vector<std::string>{"A", "b", "c"}));
}

TEST(SortPropsByName, SortsOnlyTheFirstCountEntries)
{
    std::vector<PropInfo> props = {{"C", "", {}}, {"B", "", {}}, {"A", "", {}}};
    const PropInfo *refs[] = {&props[0], &props[1], &props[2]};
    // Only the first count pointers are sorted, so the third stays A; counts of 0 and 1 must run
    // without touching anything.
    SortPropsByName(refs, 2);
    EXPECT_EQ(refs[0]->Name, "B");
    EXPECT_EQ(refs[1]->Name, "C");
    EXPECT_EQ(refs[2]->Name, "A");
    SortPropsByName(refs, 0);
    SortPropsByName(refs, 1);
}

TEST(SortPropsByName, LargeShuffledSetComesOutOrdered)
{
    std::vector<std::string> names;
    // 7919 and 500 share no factor, so (i * 7919) % 500 is a permutation of 0 to 499; for example,
    // i = 1 gives 419. Every name is therefore distinct, and each neighbouring pair must compare
    // strictly less.
    for (int i = 0; i < 500; ++i)
        names.push_back(std::string("P").append(std::to_string((i * 7919) % 500)));
    auto sorted = sortedNames(names);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(CompareFolded(sorted[i - 1], sorted[i]), 0) << sorted[i - 1] << " " << sorted[i];
}

TEST(CompareFolded, FoldsBitFive)
{
    // abc and ABC fold to the same bytes and compare 0; callers rely only on the sign of the
    // result.
    EXPECT_EQ(CompareFolded("abc", "ABC"), 0);
    EXPECT_LT(CompareFolded("On", "OnClick"), 0);
    EXPECT_GT(CompareFolded("a_", "az"), 0);
    EXPECT_LT(CompareFolded("a1", "aa"), 0);
    EXPECT_EQ(CompareFolded("", ""), 0);
}

TEST(BuiltInClasses, RegistersTheCheckBoxOnly)
{
    auto classes = builtInClasses();
    // There is exactly one built-in class; the registry keeps the same pointers, and find returns
    // that one for any letter case.
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0]->TypeName, "TNimboCheckBox");
    ClassRegistry registry(builtInClasses());
    EXPECT_EQ(registry.classes(), classes);
    EXPECT_EQ(registry.find("TNimboCheckBox"), classes[0]);
    EXPECT_EQ(registry.find("tnimbocheckbox"), classes[0]) << "found in any letter case";
    EXPECT_EQ(registry.find("TNimboCheckBo"), nullptr);
}
