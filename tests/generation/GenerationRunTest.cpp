#include "generation/GenerationRun.h"

#include "TemplateFiles.h"
#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"
#include "generation/RtfLines.h"
#include "platform/FileBytes.h"
#include "platform/InOutError.h"
#include "typeinfo/ClassDescription.h"
#include "typeinfo/TypeReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef LARK_GENERATION_DATA
#error "LARK_GENERATION_DATA must name the folder of the expected files"
#endif

namespace {

std::string expectedFile(const std::string &name)
{
    return readBytes(std::string(LARK_GENERATION_DATA) + "/" + name);
}

std::vector<std::string> namesOf(const std::vector<PropertyEntry> &table)
{
    std::vector<std::string> names;
    for (const PropertyEntry &entry : table)
        names.push_back(entry.Name);
    return names;
}

// A small template set: every placeholder, a list template with a line past
// its trailer, one that lacks its last trailer line, a page template whose
// last line has no line end.
void writeTemplateSet(const TemplateFolder &folder)
{
    const ToolSettings &s = folder.settings;
    folder.write(
        s.MainPageRtf,
        crlf(
            {R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}})",
             R"({\info{\author _Author_}{\operator _Operator_})"
             R"({\creatim\yr_CrYear_\mo_CrMonth_\dy_CrDay_\hr_CrHour_\min_CrMin_})"
             R"({\nofpages_NoOfPages_}{\nofwords_NoOfWords_}{\nofchars_NoOfChars_})"
             R"({\*\company _Company_}})",
             R"(#{\footnote _CompNameExcl_} K{\footnote _CompName_} {\b _CompName_ component}\par)",
             R"({\field{\*\fldinst import _CompBitMapInc_}} _CompBitMap_\par)",
             R"(_CompDescription_\par)", R"(_Description_. _Note_ [_CompNote_]\par)"}));
    folder.write(
        s.PropertyListRtf,
        crlf({R"(#{\footnote _CompNameExcl__Properties} ${\footnote _CompName_ Properties})",
              R"({\b Properties of _CompName_}\par)", R"(\pard\li144)", R"({\f1 Properties}\par)",
              R"({\uldb _PropName_}{\v _CompNameExcl__PropName_}\par)", R"(\pard)",
              R"(_CompName_ trailer stays as written\par)", "", R"({\page })",
              "never read _CompName_"}));
    folder.write(
        s.MethodListRtf,
        crlf({R"(#{\footnote _CompNameExcl__Methods})", R"({\b Methods of _CompName_}\par)",
              R"(\pard\li144)", R"({\f1 Methods}\par)",
              R"({\uldb _MethodName_}{\v _CompNameExcl__MethodName_}\par)",
              R"(\pard _CompName_\par)", R"({\page })"}));
    folder.write(
        s.EventListRtf,
        crlf({R"(#{\footnote _CompNameExcl__Events})", R"({\b Events of _CompName_}\par)",
              R"(\pard\li144)", R"({\f1 Events}\par)",
              R"({\uldb _EventName_}{\v _CompNameExcl__EventName_}\par)", R"(\pard\par)"}));
    folder.write(
        s.PropertyPageRtf,
        crlf({R"(#{\footnote _CompNameExcl__PropName_} K{\footnote _PropName_ property})",
              R"({\b _CompName_._PropName_}: _PropType_\par)", R"(_PropDescription_\par)"}) +
            R"({\i _PropNote_})");
    folder.write(
        s.MethodPageRtf,
        crlf({R"(#{\footnote _CompNameExcl__MethodName_})", R"({\b _MethodType_ _MethodName_}\par)",
              R"(_MethodDescription_\par)", R"(_MethodDetail_ [_MethodNote_]\par)"}));
    folder.write(s.EventPageRtf, crlf({R"(#{\footnote _CompNameExcl__EventName_})",
                                       R"({\b _EventName_}: _EventType_ of _CompName_\par)"}));
    folder.write(s.PropertyTemplate,
                 crlf({nameColumn("Caption") + "The text of the check box",
                       nameColumn("Checked") + "   Whether _PropName_ is ticked (_PropType_)  ",
                       nameColumn("Caption") + "A second caption entry", nameColumn("Color"),
                       nameColumn("Font") + "Uses _CompName_ fonts"}));
    folder.write(s.MethodTemplate,
                 crlf({nameColumn("Paint; override;") +
                       "Draws _MethodName_ (_MethodType_): _MethodDetail_ _CompName_"}));
    folder.write(s.DescriptionTemplate,
                 crlf({nameColumn("Shape") + "A shape",
                       nameColumn("nimbocheckbox") + "   A check box drawn by itself.",
                       nameColumn("NimboCheckBox") + "Never used"}));
}

const char *const kMethodFile = "Methods of TNimboCheckBox\r\n"
                                "procedure Paint; override;\r\n"
                                "Draws the box.\r\n"
                                "Draws the box and its caption.\r\n"
                                "function  GetChecked: Boolean;\r\n"
                                "Tells whether _MethodName_ is ticked.\r\n"
                                "procedureToggle;\r\n"
                                "\r\n";

class WholeRun : public testing::Test {
protected:
    TemplateFolder folder;
    GenerationTables tables;
    RunRequest request;

    void SetUp() override
    {
        writeTemplateSet(folder);
        request.className = "TNimboCheckBox";
        request.classInfo = &nimboCheckBoxTypeInfo();
        request.methodFile = folder.dir.write("nimbocheckbox.txt", kMethodFile);
        request.rtfFile = folder.rtf;
    }

    std::string generate()
    {
        EXPECT_TRUE(GenerateTopicFile(tables, folder.settings, request));
        return folder.rtfText();
    }
};

TEST_F(WholeRun, DefaultChoicesGiveTheExpectedFile)
{
    EXPECT_EQ(generate(), expectedFile("nimbo_default.rtf"));
}

TEST_F(WholeRun, ExclusionsWithEvents)
{
    request.excludedPropertyRows = {1, 3};
    request.excludedEventRows = {0};
    request.sections.events = true;
    EXPECT_EQ(generate(), expectedFile("nimbo_events_exclusions.rtf"));
    // The tables keep what was written.
    EXPECT_EQ(tables.PropertyTable[1].Name, "Checked");
    EXPECT_EQ(tables.EventTable.front().Name, "OnEnter");
}

TEST_F(WholeRun, DescribedClassGivesTheExpectedFile)
{
    const ClassDescription gauge = ParseClassDescription(
        readFileBytes(std::string(LARK_GENERATION_DATA) + "/gauge.classinfo"));
    ASSERT_TRUE(gauge.accepted()) << gauge.problem;
    request.className = gauge.info.TypeName;
    request.classInfo = &gauge.info;
    request.excludedEventRows = {2};
    request.sections.events = true;
    EXPECT_EQ(generate(), expectedFile("gauge_events.rtf"));
    // Digits fold below the letters, the underscore above them.
    EXPECT_EQ(namesOf(tables.PropertyTable),
              (std::vector<std::string>{"Caption", "Range", "Value", "Value2", "ValueMax", "value_",
                                        "Value_Max"}));
    EXPECT_EQ(namesOf(tables.EventTable),
              (std::vector<std::string>{"OnChange", "OnChange2", "On_Paint"}));
}

TEST_F(WholeRun, DescribedClassOfFifteenHundredPropertiesAndOneHundredFiftyEvents)
{
    std::string text = "[Class]\nTypeName=TBig\nUnitName=Big\n[Properties]\n";
    for (int i = 1500; i >= 1; --i)
        text += "Prop" + std::to_string(i) + "=Integer, tkInteger\n";
    for (int i = 1; i <= 150; ++i)
        text += "On" + std::to_string(i) + "=TNotifyEvent, tkMethod\n";
    const ClassDescription big = ParseClassDescription(text);
    ASSERT_TRUE(big.accepted()) << big.problem;
    request.className = "TBig";
    request.classInfo = &big.info;
    request.sections.events = true;
    const std::string rtf = generate();
    ASSERT_EQ(tables.PropertyTable.size(), 1500u) << "the tables grow beyond 1000";
    ASSERT_EQ(tables.EventTable.size(), 150u) << "and beyond 100";
    EXPECT_EQ(tables.PropertyTable.front().Name, "Prop1");
    EXPECT_EQ(tables.PropertyTable[1].Name, "Prop10");
    EXPECT_EQ(tables.PropertyTable.back().Name, "Prop999");
    EXPECT_EQ(tables.EventTable.back().Name, "On99");
    auto count = [&rtf](const std::string &what) {
        std::size_t n = 0;
        for (auto at = rtf.find(what); at != std::string::npos; at = rtf.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("#{\\footnote BigProp"), 1500u) << "one page per property";
    EXPECT_EQ(count("#{\\footnote BigOn"), 150u) << "one page per event";
}

TEST_F(WholeRun, WithoutMethodsThePropertyPagesCloseTheFile)
{
    request.methodFile.reset();
    EXPECT_EQ(generate(), expectedFile("nimbo_no_methods.rtf"));
}

TEST_F(WholeRun, ClearingMethodsEqualsHavingNone)
{
    request.sections.methods = false;
    EXPECT_EQ(generate(), expectedFile("nimbo_no_methods.rtf"));
}

TEST_F(WholeRun, ExcludingEveryPropertyEqualsClearingProperties)
{
    for (int row = 0; row < 18; ++row)
        request.excludedPropertyRows.push_back(row);
    const std::string allExcluded = generate();
    request.excludedPropertyRows.clear();
    request.sections.properties = false;
    EXPECT_EQ(generate(), allExcluded);
    // The method pages now hold the only pages, and close the file.
    EXPECT_EQ(allExcluded.find("#{\\footnote NimboCheckBoxAlignment}"), std::string::npos);
    const std::string tail = crlf({PageClosingLine, DocumentClosingLine, ""});
    EXPECT_EQ(allExcluded.substr(allExcluded.size() - tail.size()), tail);
}

TEST_F(WholeRun, NoPageAtAllStillClosesTheDocument)
{
    request.sections = {false, false, false};
    const std::string text = generate();
    const std::string tail = crlf({R"(\pard\par)", "", NoPageClosingLine, DocumentClosingLine});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(std::count(text.begin(), text.end(), '{'), std::count(text.begin(), text.end(), '}'))
        << "the closing lines close the document group and no more";
}

TEST_F(WholeRun, RunningAgainReplacesTheFile)
{
    generate();
    EXPECT_EQ(generate(), expectedFile("nimbo_default.rtf"));
}

TEST_F(WholeRun, ClassOfEventsOnlyWritesNothing)
{
    ClassTypeInfo eventsOnly = nimboCheckBoxTypeInfo();
    std::erase_if(eventsOnly.Props,
                  [](const PropInfo &p) { return p.PropTypeKind != TTypeKind::tkMethod; });
    request.classInfo = &eventsOnly;
    EXPECT_FALSE(GenerateTopicFile(tables, folder.settings, request));
    EXPECT_FALSE(std::filesystem::exists(folder.rtf));
    EXPECT_TRUE(tables.PropertyTable.empty());
    EXPECT_EQ(tables.EventTable.size(), 8u);
    EXPECT_EQ(tables.ShortName, "NimboCheckBox");
}

TEST_F(WholeRun, ClassWithoutPropertiesLeavesTheTablesAlone)
{
    ClassTypeInfo bare{"TBare", TTypeKind::tkClass, 4, {"TObject"}, "Bare", {}};
    request.classInfo = &bare;
    request.className = "TBare";
    tables.ShortName = "Earlier";
    EXPECT_FALSE(GenerateTopicFile(tables, folder.settings, request));
    EXPECT_EQ(tables.ShortName, "Earlier");
    EXPECT_TRUE(tables.PlaceholderTable.empty());
}

// Where a missing file stops the run, and what the RTF file holds then.
struct FailurePoint {
    const char *what;
    std::string ToolSettings::*missing;
    std::size_t writtenLines; // of the default file
};

TEST_F(WholeRun, MissingTemplateStopsTheRunAtItsWriter)
{
    const std::string full = expectedFile("nimbo_default.rtf");
    auto firstLines = [&](std::size_t count) {
        std::size_t end = 0;
        for (std::size_t i = 0; i < count; ++i)
            end = full.find("\r\n", end) + 2;
        return full.substr(0, end);
    };
    const FailurePoint points[] = {
        {"main page", &ToolSettings::MainPageRtf, 0},
        {"description file", &ToolSettings::DescriptionTemplate, 0},
        {"property list", &ToolSettings::PropertyListRtf, 6},
        {"method list", &ToolSettings::MethodListRtf, 6 + 26},
        {"event list", &ToolSettings::EventListRtf, 6 + 26 + 9},
        {"property page", &ToolSettings::PropertyPageRtf, 6 + 26 + 9 + 6},
        {"method page", &ToolSettings::MethodPageRtf, 6 + 26 + 9 + 6 + 18 * 6},
    };
    for (const FailurePoint &point : points) {
        writeTemplateSet(folder);
        folder.write(folder.rtf, "from an earlier run");
        std::filesystem::remove(folder.settings.*point.missing);
        try {
            generate();
            ADD_FAILURE() << point.what << ": no error";
        } catch (const InOutError &e) {
            EXPECT_STREQ(e.what(), "File not found") << point.what;
        }
        EXPECT_EQ(folder.rtfText(), firstLines(point.writtenLines)) << point.what;
    }
}

TEST_F(WholeRun, EventPageTemplateIsNeededOnlyWithEvents)
{
    std::filesystem::remove(folder.settings.EventPageRtf);
    EXPECT_EQ(generate(), expectedFile("nimbo_default.rtf"));
    request.sections.events = true;
    EXPECT_THROW(generate(), InOutError);
}

TEST_F(WholeRun, MissingTextTemplateStopsBeforeAnyFileIsTouched)
{
    std::filesystem::remove(folder.settings.MethodTemplate);
    tables.ComponentName = "TEarlier";
    EXPECT_THROW(GenerateTopicFile(tables, folder.settings, request), InOutError);
    EXPECT_EQ(tables.ComponentName, "TEarlier");
    EXPECT_EQ(tables.PropertyTemplates.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(folder.rtf));
}

TEST(PrepareRun, DerivesTheNamesAfterLoadingTheTemplates)
{
    TemplateFolder folder;
    writeTemplateSet(folder);
    GenerationTables tables;
    PrepareRun(tables, folder.settings, "TNimboCheckBox");
    EXPECT_EQ(tables.PlaceholderTable.size(), 17u);
    EXPECT_EQ(tables.PropertyTemplates.size(), 5u);
    EXPECT_EQ(tables.MethodTemplates.size(), 1u);
    EXPECT_EQ(tables.ComponentName, "TNimboCheckBox");
    EXPECT_EQ(tables.ShortName, "NimboCheckBox");
    EXPECT_EQ(MethodFileDefaultName(tables), "nimbocheckbox.txt");

    PrepareRun(tables, folder.settings, std::string(40, 'X') + "T");
    EXPECT_EQ(tables.ComponentName, std::string(30, 'X'));
    EXPECT_EQ(tables.ShortName, std::string(30, 'X'));
}

TEST(ShortNameOf, DropsTheFirstTWhereverItStands)
{
    const std::pair<const char *, const char *> cases[] = {
        {"TNimboCheckBox", "NimboCheckBox"},
        {"Shape", "Shape"},
        {"MyText", "Myext"},
        {"tButton", "Button"},
        {"TTimer", "Timer"},
        {"", ""},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(ShortNameOf(name), expected) << name;
}

TEST(RtfFileDefaultName, LowerCasesAsciiLettersOnly)
{
    EXPECT_EQ(RtfFileDefaultName("C:\\Help\\NIMBO\xC9.RTF"), "c:\\help\\nimbo\xC9.rtf");
}

TEST(FillClassTables, SplitsTheSortedPropertiesOfTheCheckBox)
{
    GenerationTables tables;
    FillPlaceholders(tables);
    tables.ComponentName = "TNimboCheckBox";
    tables.ShortName = "NimboCheckBox";
    tables.PropertyTable = {{"Stale", "Integer"}};
    FillClassTables(tables, nimboCheckBoxTypeInfo());
    EXPECT_EQ(namesOf(tables.PropertyTable),
              (std::vector<std::string>{"Alignment", "Caption", "Checked", "Color", "Cursor",
                                        "Enabled", "Font", "Height", "HelpContext", "Hint", "Left",
                                        "Name", "ParentShowHint", "PopUpMenu", "ShowHint", "Tag",
                                        "Top", "Width"}));
    EXPECT_EQ(namesOf(tables.EventTable),
              (std::vector<std::string>{"OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                                        "OnKeyUp", "OnMouseDown", "OnMouseUp"}));
    EXPECT_EQ(tables.PropertyTable[0], (PropertyEntry{"Alignment", "TLeftRight"}));
    EXPECT_EQ(tables.EventTable[5], (PropertyEntry{"OnKeyUp", "TKeyEvent"}));
    const auto &ph = tables.PlaceholderTable;
    EXPECT_EQ(ph[PlaceholderIndex::CompBitMap].Value, "NimboCheckBox");
    EXPECT_EQ(ph[PlaceholderIndex::CompBitMapInc].Value, "NimboCheckBox.bmp");
    EXPECT_EQ(ph[PlaceholderIndex::CompName].Value, "TNimboCheckBox");
    EXPECT_EQ(ph[PlaceholderIndex::CompNameExcl].Value, "NimboCheckBox");
}

TEST(FillClassTables, CutsNamesAndTypesToFiftyCharacters)
{
    ClassTypeInfo info{
        "TLong", TTypeKind::tkClass,
        4,       {},
        "Long",  {{std::string(60, 'P'), std::string(55, 'T'), TTypeKind::tkInteger}}};
    GenerationTables tables;
    FillClassTables(tables, info);
    EXPECT_EQ(tables.PropertyTable[0], (PropertyEntry{std::string(50, 'P'), std::string(50, 'T')}));
}

TEST(FillClassTables, RejectsTypeInformationOfAnythingButAClass)
{
    ClassTypeInfo record{
        "TPoint", TTypeKind::tkRecord, 8, {}, "Types", {{"X", "Integer", TTypeKind::tkInteger}}};
    GenerationTables tables;
    tables.PropertyTable = {{"Kept", "Integer"}};
    try {
        FillClassTables(tables, record);
        FAIL() << "no error";
    } catch (const InvalidTypeInformation &e) {
        EXPECT_STREQ(e.what(), "Invalid type information");
    }
    EXPECT_EQ(tables.PropertyTable.size(), 1u);
}

TEST(ApplyExclusions, KeepsUnselectedRowsInOrderThenAppliesTheSectionChoice)
{
    GenerationTables tables;
    FillClassTables(tables, nimboCheckBoxTypeInfo());
    tables.MethodTable = {{"Paint;", "procedure", ""}};
    ApplyExclusions(tables, {1, 3, 99, -1}, {0, 7}, {true, true, true});
    EXPECT_EQ(tables.PropertyTable.size(), 16u);
    EXPECT_EQ(tables.PropertyTable[1].Name, "Checked");
    EXPECT_EQ(tables.PropertyTable[2].Name, "Cursor");
    EXPECT_EQ(namesOf(tables.EventTable),
              (std::vector<std::string>{"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                                        "OnMouseDown"}));
    EXPECT_EQ(tables.MethodTable.size(), 1u);

    ApplyExclusions(tables, {}, {}, SectionChoice{});
    EXPECT_EQ(tables.PropertyTable.size(), 16u);
    EXPECT_EQ(tables.MethodTable.size(), 1u);
    EXPECT_TRUE(tables.EventTable.empty());

    ApplyExclusions(tables, {}, {}, {false, false, true});
    EXPECT_TRUE(tables.PropertyTable.empty());
    EXPECT_TRUE(tables.MethodTable.empty());
}

} // namespace
