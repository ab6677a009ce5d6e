/*
 * Tests for runGeneration and the steps it is built from. The WholeRun fixture writes a template
 * set and a sample method file into a temporary folder. It then runs the whole generation with
 * preset answers, as the command-line tool does, and compares the RTF with checked-in files.
 * Sequence uses RecordedQuestions to check the order of the questions (method file, RTF file,
 * choice) and what the tables hold when the choice is shown. The remaining tests cover
 * choiceExcluding, prepareRun, shortNameOf, rtfFileDefaultName, fillClassTables and
 * applyExclusions one at a time. The tables are passed by reference and keep their contents after
 * a run, and several tests check what is kept.
 */
#include "generation/GenerationRun.h"

#include "TemplateFiles.h"
#include "WholeRunTemplates.h"
#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"
#include "generation/PresetAnswers.h"
#include "generation/RtfLines.h"
#include "generation/UnknownExclusion.h"
#include "platform/InOutError.h"
#include "platform/RegularFile.h"
#include "typeinfo/ClassDescription.h"
#include "typeinfo/TypeReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names in table order, for comparing whole tables at once.
std::vector<std::string> namesOf(const std::vector<PropertyEntry> &table)
{
    std::vector<std::string> names;
    for (const PropertyEntry &entry : table)
        names.push_back(entry.Name);
    return names;
}

class WholeRun : public testing::Test {
protected:
    TemplateFolder folder;
    GenerationTables tables;
    // Points at the check box by default. Tests repoint it at a class of their own, which must
    // outlive the run calls.
    const ClassTypeInfo *classInfo = &nimboCheckBoxTypeInfo();
    std::optional<std::string> methodFile;
    GenerationChoice choice;

    void SetUp() override
    {
        writeTemplateSet(folder);
        methodFile = folder.dir.write("nimbocheckbox.txt", sampleMethodFile);
    }

    // The run as the command-line tool answers it.
    GenerationEnd run()
    {
        PresetAnswers answers(methodFile, folder.rtf, choice);
        // The preset answers supply the method file, RTF path and choice without asking. Only the
        // end state is kept.
        return runGeneration(tables, folder.settings, *classInfo, "", answers).end;
    }

    std::string generate()
    {
        // Every caller expects a written file, so the check sits here before the file is read.
        EXPECT_EQ(run(), GenerationEnd::Written);
        return folder.rtfText();
    }
};

TEST_F(WholeRun, DefaultChoicesGiveTheExpectedFile)
{
    EXPECT_EQ(generate(), expectedFile("nimbo_default.rtf"));
}

TEST_F(WholeRun, ExclusionsWithEvents)
{
    // The rows index the sorted tables: property rows 1 and 3 are Caption and Color, and event row
    // 0 is OnClick. These are the same names the command-line case excludes.
    choice.excludedPropertyRows = {1, 3};
    choice.excludedEventRows = {0};
    choice.sections.events = true;
    EXPECT_EQ(generate(), expectedFile("nimbo_events_exclusions.rtf"));
    // The tables keep what was written.
    EXPECT_EQ(tables.PropertyTable[1].Name, "Checked");
    // With OnClick gone, OnEnter becomes the first event.
    EXPECT_EQ(tables.EventTable.front().Name, "OnEnter");
}

TEST_F(WholeRun, DescribedClassGivesTheExpectedFile)
{
    // LARK_GENERATION_DATA gives the folder of the test data the class description is read from.
    const ClassDescription gauge = parseClassDescription(
        readRegularFile(std::string(LARK_GENERATION_DATA) + "/gauge.classinfo"));
    ASSERT_TRUE(gauge.accepted()) << gauge.problem;
    classInfo = &gauge.info;
    // Excluding event row 2 here leaves the three event names checked below.
    choice.excludedEventRows = {2};
    choice.sections.events = true;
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
    // Properties are listed from 1500 down to 1, so the tables have to sort them. The sort
    // compares text: Prop1 < Prop10 because it is a prefix, and Prop999 sorts last.
    std::string text = "[Class]\nTypeName=TBig\nUnitName=Big\n[Properties]\n";
    for (int i = 1500; i >= 1; --i)
        text.append("Prop").append(std::to_string(i)).append("=Integer, tkInteger\n");
    for (int i = 1; i <= 150; ++i)
        text.append("On").append(std::to_string(i)).append("=TNotifyEvent, tkMethod\n");
    const ClassDescription big = parseClassDescription(text);
    ASSERT_TRUE(big.accepted()) << big.problem;
    classInfo = &big.info;
    choice.sections.events = true;
    const std::string rtf = generate();
    // The messages record that the tables have no fixed size of 1000 properties or 100 events.
    ASSERT_EQ(tables.PropertyTable.size(), 1500u) << "the tables grow beyond 1000";
    ASSERT_EQ(tables.EventTable.size(), 150u) << "and beyond 100";
    EXPECT_EQ(tables.PropertyTable.front().Name, "Prop1");
    EXPECT_EQ(tables.PropertyTable[1].Name, "Prop10");
    EXPECT_EQ(tables.PropertyTable.back().Name, "Prop999");
    EXPECT_EQ(tables.EventTable.back().Name, "On99");
    // Counts occurrences of a piece of text, restarting one character after each match.
    auto count = [&rtf](const std::string &what) {
        std::size_t n = 0;
        for (auto at = rtf.find(what); at != std::string::npos; at = rtf.find(what, at + 1))
            ++n;
        return n;
    };
    // Page footnotes join the short name and the member name. TBig has the short name Big, so the
    // property pages carry BigProp1 and so on.
    EXPECT_EQ(count("#{\\footnote BigProp"), 1500u) << "one page per property";
    EXPECT_EQ(count("#{\\footnote BigOn"), 150u) << "one page per event";
}

TEST_F(WholeRun, WithoutMethodsThePropertyPagesCloseTheFile)
{
    // No method file is the same answer as cancelling the method-file question.
    methodFile.reset();
    EXPECT_EQ(generate(), expectedFile("nimbo_no_methods.rtf"));
}

TEST_F(WholeRun, ClearingMethodsEqualsHavingNone)
{
    choice.sections.methods = false;
    EXPECT_EQ(generate(), expectedFile("nimbo_no_methods.rtf"));
}

TEST_F(WholeRun, ExcludingEveryPropertyEqualsClearingProperties)
{
    // Rows 0 to 17 are all 18 properties of the check box.
    for (int row = 0; row < 18; ++row)
        choice.excludedPropertyRows.push_back(row);
    const std::string allExcluded = generate();
    choice.excludedPropertyRows.clear();
    choice.sections.properties = false;
    EXPECT_EQ(generate(), allExcluded);
    // The method pages now hold the only pages, and close the file.
    EXPECT_EQ(allExcluded.find("#{\\footnote NimboCheckBoxAlignment}"), std::string::npos);
    // The file ends with the page closing line, then the document closing line, then a final line
    // break.
    const std::string tail = crlf({PageClosingLine, DocumentClosingLine, ""});
    EXPECT_EQ(allExcluded.substr(allExcluded.size() - tail.size()), tail);
}

TEST_F(WholeRun, NoPageAtAllStillClosesTheDocument)
{
    choice.sections = {false, false, false};
    const std::string text = generate();
    // With no section chosen, the file ends with an empty paragraph, a blank line, the no-page
    // closing line and the document closing line.
    const std::string tail = crlf({R"(\pard\par)", "", NoPageClosingLine, DocumentClosingLine});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Equal counts of opening and closing braces show the groups are balanced.
    EXPECT_EQ(std::count(text.begin(), text.end(), '{'), std::count(text.begin(), text.end(), '}'))
        << "the closing lines close the document group and no more";
}

TEST_F(WholeRun, RunningAgainReplacesTheFile)
{
    // A second run into the same path gives the same text as one run, so the file is replaced, not
    // appended to.
    generate();
    EXPECT_EQ(generate(), expectedFile("nimbo_default.rtf"));
}

TEST_F(WholeRun, ClassOfEventsOnlyWritesNothing)
{
    ClassTypeInfo eventsOnly = nimboCheckBoxTypeInfo();
    // Keeping only tkMethod entries leaves a class with events and no properties.
    std::erase_if(eventsOnly.Props,
                  [](const PropInfo &p) { return p.PropTypeKind != TTypeKind::tkMethod; });
    classInfo = &eventsOnly;
    // The run stops without creating a file, yet the event table and the short name are already
    // filled.
    EXPECT_EQ(run(), GenerationEnd::OnlyEvents);
    EXPECT_FALSE(std::filesystem::exists(folder.rtf));
    EXPECT_TRUE(tables.PropertyTable.empty());
    EXPECT_EQ(tables.EventTable.size(), 8u);
    EXPECT_EQ(tables.ShortName, "NimboCheckBox");
}

TEST_F(WholeRun, ClassWithoutPropertiesLeavesTheTablesAlone)
{
    // A class with no published members ends the run without touching the tables. The placeholder
    // table stays empty and the earlier short name stays.
    ClassTypeInfo bare{"TBare", TTypeKind::tkClass, 4, {"TObject"}, "Bare", {}};
    classInfo = &bare;
    tables.ShortName = "Earlier";
    EXPECT_EQ(run(), GenerationEnd::NoProperties);
    EXPECT_EQ(tables.ShortName, "Earlier");
    EXPECT_TRUE(tables.PlaceholderTable.empty());
}

// Where a missing file stops the run, and what the RTF file holds then.
struct FailurePoint {
    const char *what;
    // Pointer to the settings member whose file this point deletes.
    std::string ToolSettings::*missing;
    std::size_t writtenLines; // of the default file
};

TEST_F(WholeRun, MissingTemplateStopsTheRunAtItsWriter)
{
    const std::string full = expectedFile("nimbo_default.rtf");
    // Returns the text up to and including the count-th CRLF. A count of 0 gives an empty string.
    auto firstLines = [&](std::size_t count) {
        std::size_t end = 0;
        for (std::size_t i = 0; i < count; ++i)
            end = full.find("\r\n", end) + 2;
        return full.substr(0, end);
    };
    // The line counts add up the parts written before each writer: 6 lines from the main page, 26
    // from the property list, 9 from the method list, 6 from the event list, then 18 property
    // pages of 6 lines each. The main page and description file fail before any line is written.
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
        // Rewritten on each pass because the previous pass deleted one template.
        writeTemplateSet(folder);
        // Earlier content shows that the file is replaced even when the run fails. The file holds
        // only what was written before the failure, or nothing.
        folder.write(folder.rtf, "from an earlier run");
        std::filesystem::remove(folder.settings.*point.missing);
        try {
            generate();
            ADD_FAILURE() << point.what << ": no error";
        } catch (const InOutError &e) {
            // Each missing template is reported as "File not found".
            EXPECT_STREQ(e.what(), "File not found") << point.what;
        }
        EXPECT_EQ(folder.rtfText(), firstLines(point.writtenLines)) << point.what;
    }
}

TEST_F(WholeRun, EventPageTemplateIsNeededOnlyWithEvents)
{
    // Without the event section the event page template is never read. Choosing events makes the
    // same missing file fail the run.
    std::filesystem::remove(folder.settings.EventPageRtf);
    EXPECT_EQ(generate(), expectedFile("nimbo_default.rtf"));
    choice.sections.events = true;
    EXPECT_THROW(generate(), InOutError);
}

TEST_F(WholeRun, MissingTextTemplateStopsBeforeAnyFileIsTouched)
{
    // The method text template is missing, so loading the templates fails before the names are
    // derived or the RTF file is created.
    std::filesystem::remove(folder.settings.MethodTemplate);
    tables.ComponentName = "TEarlier";
    EXPECT_THROW(run(), InOutError);
    EXPECT_EQ(tables.ComponentName, "TEarlier");
    // The property templates were already loaded when the method template failed.
    EXPECT_EQ(tables.PropertyTemplates.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(folder.rtf));
}

// Answers that record what the run asked and what it showed.
class RecordedQuestions : public GenerationQuestions {
public:
    std::optional<std::string> methodAnswer;
    std::optional<std::string> rtfAnswer;
    // A choice to pass on to the write step.
    std::optional<GenerationChoice> choiceAnswer; // none: Cancel

    std::vector<std::string> asked;
    std::vector<std::string> shownProperties;
    std::size_t shownEvents = 0;
    std::size_t methodsWhenShown = 0;
    std::string compNameWhenShown;
    // Writer exceptions are caught inside choose, so runGeneration returns normally and the test
    // reads the message here.
    std::string failure; // of the writers, caught as the Generate dialog catches it

    std::optional<std::string> methodFile(const std::string &proposedName) override
    {
        asked.push_back("method " + proposedName);
        return methodAnswer;
    }
    std::optional<std::string> rtfFile(const std::string &proposedName) override
    {
        asked.push_back("rtf " + proposedName);
        return rtfAnswer;
    }
    // Records the state of the tables at the moment the choice is shown, then writes with the
    // preset choice unless it is absent.
    void choose(const GenerationTables &tables, const WriteChoice &write) override
    {
        asked.push_back("choice");
        shownProperties = namesOf(tables.PropertyTable);
        shownEvents = tables.EventTable.size();
        methodsWhenShown = tables.MethodTable.size();
        // The component-name placeholder shows whether the placeholders were filled before the
        // choice.
        compNameWhenShown = tables.PlaceholderTable[PlaceholderIndex::CompName].Value;
        if (!choiceAnswer)
            return;
        try {
            write(*choiceAnswer);
        } catch (const std::exception &e) {
            failure = e.what();
        }
    }
};

class Sequence : public testing::Test {
protected:
    TemplateFolder folder;
    GenerationTables tables;
    RecordedQuestions questions;

    void SetUp() override
    {
        writeTemplateSet(folder);
        questions.methodAnswer = folder.dir.write("nimbocheckbox.txt", sampleMethodFile);
        questions.rtfAnswer = folder.rtf;
        questions.choiceAnswer = GenerationChoice{};
    }

    GenerationResult run(const ClassTypeInfo &info = nimboCheckBoxTypeInfo())
    {
        // The given RTF name is proposed in lower case, "help\box.rtf", by the RTF question.
        return runGeneration(tables, folder.settings, info, "Help\\Box.RTF", questions);
    }
};

TEST_F(Sequence, AsksInOrderAndShowsTheFilledTables)
{
    const GenerationResult result = run();
    // The method-file question proposes the lower-cased short name plus ".txt".
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"method nimbocheckbox.txt",
                                                         "rtf help\\box.rtf", "choice"}));
    EXPECT_EQ(questions.shownProperties.size(), 18u);
    EXPECT_EQ(questions.shownProperties.front(), "Alignment");
    EXPECT_EQ(questions.shownEvents, 8u);
    // The three methods come from the sample method file, so that file is read before the choice
    // is shown.
    EXPECT_EQ(questions.methodsWhenShown, 3u) << "the method file is read before the choice";
    EXPECT_EQ(questions.compNameWhenShown, "TNimboCheckBox");
    EXPECT_EQ(result.end, GenerationEnd::Written);
    EXPECT_EQ(result.writtenRtfFile, folder.rtf);
    EXPECT_EQ(folder.rtfText(), expectedFile("nimbo_default.rtf"));
}

TEST_F(Sequence, EndsWithoutWritingWhereTheAnswersSaySo)
{
    // Without an RTF file, the run ends after two questions, with only the names derived.
    questions.rtfAnswer.reset();
    GenerationResult result = run();
    EXPECT_EQ(result.end, GenerationEnd::NoRtfFile);
    EXPECT_EQ(questions.asked.size(), 2u) << "no choice without an RTF file";
    EXPECT_TRUE(tables.PropertyTable.empty()) << "the class tables are not filled";
    EXPECT_EQ(tables.ShortName, "NimboCheckBox") << "the names are set before any question";

    // A fresh RecordedQuestions has no method answer and no choice, so the method file is skipped
    // and the choice is cancelled.
    questions = RecordedQuestions{};
    questions.rtfAnswer = folder.rtf;
    // A stale method entry from an earlier run is cleared when no method file is given.
    tables.MethodTable = {{"Stale;", "procedure", ""}};
    result = run();
    EXPECT_EQ(result.end, GenerationEnd::Cancelled);
    EXPECT_FALSE(result.writtenRtfFile);
    EXPECT_EQ(questions.methodsWhenShown, 0u) << "no method file, no methods of an earlier run";
    // Cancelling keeps the filled tables as they were shown.
    EXPECT_EQ(tables.PropertyTable.size(), 18u) << "the tables stay as they were shown";
    EXPECT_FALSE(std::filesystem::exists(folder.rtf));
}

TEST_F(Sequence, TheWrittenFileIsKnownWhenAWriterFails)
{
    // The file is created before the property list writer fails. The result still names it, with
    // the end state Written.
    std::filesystem::remove(folder.settings.PropertyListRtf);
    const GenerationResult result = run();
    EXPECT_EQ(questions.failure, "File not found");
    EXPECT_EQ(result.end, GenerationEnd::Written);
    EXPECT_EQ(result.writtenRtfFile, folder.rtf);
}

TEST_F(Sequence, AMissingMethodFileEndsTheRunBeforeTheRtfQuestion)
{
    // A path to a file that does not exist. Loading it throws before the RTF question is asked.
    questions.methodAnswer = folder.dir.file("none.txt");
    EXPECT_THROW(run(), InOutError);
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"method nimbocheckbox.txt"}));
}

TEST_F(Sequence, AClassOfAnotherKindIsRefusedAfterTheFileQuestions)
{
    // A record type is refused only after both file questions, and no RTF file is created.
    const ClassTypeInfo record{
        "TPoint", TTypeKind::tkRecord, 8, {}, "Types", {{"X", "Integer", TTypeKind::tkInteger}}};
    EXPECT_THROW(run(record), InvalidTypeInformation);
    EXPECT_EQ(questions.asked.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.rtf));
}

TEST(ChoiceExcluding, MapsNamesToTheRowsTheDialogLists)
{
    // The rows follow the order the names are given, not table order. Color gives row 3 and
    // Caption row 1; OnMouseUp gives row 7 and OnClick row 0. The sections are passed through
    // unchanged.
    const GenerationChoice choice = choiceExcluding(
        nimboCheckBoxTypeInfo(), {"Color", "OnMouseUp", "Caption", "OnClick"}, {true, false, true});
    EXPECT_EQ(choice.excludedPropertyRows, (std::vector<int>{3, 1}));
    EXPECT_EQ(choice.excludedEventRows, (std::vector<int>{7, 0}));
    EXPECT_FALSE(choice.sections.methods);
    EXPECT_TRUE(choice.sections.events);

    ClassTypeInfo clash{"TClash",
                        TTypeKind::tkClass,
                        4,
                        {},
                        "Clash",
                        {{"OnTick", "Integer", TTypeKind::tkInteger},
                         {"OnTick", "TNotifyEvent", TTypeKind::tkMethod}}};
    // When a property and an event share a name, only the property row is excluded.
    EXPECT_EQ(choiceExcluding(clash, {"OnTick"}, {}).excludedPropertyRows, std::vector<int>{0})
        << "a property comes before an event of the same name";
}

TEST(ChoiceExcluding, RefusesANameTheClassDoesNotPublish)
{
    try {
        // Tag is published, so only colour is reported. The message names the class and the
        // unknown name.
        choiceExcluding(nimboCheckBoxTypeInfo(), {"Tag", "colour"}, {});
        FAIL() << "no error";
    } catch (const UnknownExclusion &e) {
        EXPECT_STREQ(e.what(), "TNimboCheckBox has no property or event named colour");
    }
}

TEST(prepareRun, DerivesTheNamesAfterLoadingTheTemplates)
{
    TemplateFolder folder;
    writeTemplateSet(folder);
    GenerationTables tables;
    prepareRun(tables, folder.settings, "TNimboCheckBox");
    // The template set gives 17 placeholders, 5 property templates and 1 method template.
    EXPECT_EQ(tables.PlaceholderTable.size(), 17u);
    EXPECT_EQ(tables.PropertyTemplates.size(), 5u);
    EXPECT_EQ(tables.MethodTemplates.size(), 1u);
    EXPECT_EQ(tables.ComponentName, "TNimboCheckBox");
    EXPECT_EQ(tables.ShortName, "NimboCheckBox");
    EXPECT_EQ(methodFileDefaultName(tables), "nimbocheckbox.txt");

    // 40 X's plus a T is 41 characters. The cut to 30 removes the T, so both names are the same 30
    // X's.
    prepareRun(tables, folder.settings, std::string(40, 'X') + "T");
    EXPECT_EQ(tables.ComponentName, std::string(30, 'X'));
    EXPECT_EQ(tables.ShortName, std::string(30, 'X'));
}

TEST(shortNameOf, DropsTheFirstTWhereverItStands)
{
    // The first t of either case is dropped wherever it stands: MyText loses its capital T,
    // tButton its lower-case t, and TTimer only its first T. Names without one stay unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"TNimboCheckBox", "NimboCheckBox"},
        {"Shape", "Shape"},
        {"MyText", "Myext"},
        {"tButton", "Button"},
        {"TTimer", "Timer"},
        {"", ""},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(shortNameOf(name), expected) << name;
}

TEST(rtfFileDefaultName, LowerCasesAsciiLettersOnly)
{
    // The byte outside ASCII is kept as it is while the letters around it are lowered.
    EXPECT_EQ(rtfFileDefaultName("C:\\Help\\NIMBO\xC9.RTF"), "c:\\help\\nimbo\xC9.rtf");
}

TEST(fillClassTables, SplitsTheSortedPropertiesOfTheCheckBox)
{
    GenerationTables tables;
    // The placeholders are filled first because fillClassTables writes into them by index. The
    // names are set by hand, as prepareRun would set them.
    FillPlaceholders(tables);
    tables.ComponentName = "TNimboCheckBox";
    tables.ShortName = "NimboCheckBox";
    // The stale row must be replaced, not kept.
    tables.PropertyTable = {{"Stale", "Integer"}};
    fillClassTables(tables, nimboCheckBoxTypeInfo());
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
    // The bitmap placeholders take the short name, and the include form adds ".bmp".
    EXPECT_EQ(ph[PlaceholderIndex::CompBitMap].Value, "NimboCheckBox");
    EXPECT_EQ(ph[PlaceholderIndex::CompBitMapInc].Value, "NimboCheckBox.bmp");
    EXPECT_EQ(ph[PlaceholderIndex::CompName].Value, "TNimboCheckBox");
    EXPECT_EQ(ph[PlaceholderIndex::CompNameExcl].Value, "NimboCheckBox");
}

TEST(fillClassTables, CutsNamesAndTypesToFiftyCharacters)
{
    // A 60-character name and a 55-character type must each come out as 50 characters.
    ClassTypeInfo info{
        "TLong", TTypeKind::tkClass,
        4,       {},
        "Long",  {{std::string(60, 'P'), std::string(55, 'T'), TTypeKind::tkInteger}}};
    GenerationTables tables;
    fillClassTables(tables, info);
    EXPECT_EQ(tables.PropertyTable[0], (PropertyEntry{std::string(50, 'P'), std::string(50, 'T')}));
}

TEST(fillClassTables, RejectsTypeInformationOfAnythingButAClass)
{
    ClassTypeInfo record{
        "TPoint", TTypeKind::tkRecord, 8, {}, "Types", {{"X", "Integer", TTypeKind::tkInteger}}};
    GenerationTables tables;
    // A rejected class leaves the table as it was.
    tables.PropertyTable = {{"Kept", "Integer"}};
    try {
        fillClassTables(tables, record);
        FAIL() << "no error";
    } catch (const InvalidTypeInformation &e) {
        EXPECT_STREQ(e.what(), "Invalid type information");
    }
    EXPECT_EQ(tables.PropertyTable.size(), 1u);
}

TEST(applyExclusions, KeepsUnselectedRowsInOrderThenAppliesTheSectionChoice)
{
    GenerationTables tables;
    fillClassTables(tables, nimboCheckBoxTypeInfo());
    tables.MethodTable = {{"Paint;", "procedure", ""}};
    // Rows 99 and -1 are outside the tables and are ignored. This leaves 18 - 2 = 16 properties
    // and 8 - 2 = 6 events, and all three sections keep their tables.
    applyExclusions(tables, {1, 3, 99, -1}, {0, 7}, {true, true, true});
    EXPECT_EQ(tables.PropertyTable.size(), 16u);
    EXPECT_EQ(tables.PropertyTable[1].Name, "Checked");
    EXPECT_EQ(tables.PropertyTable[2].Name, "Cursor");
    EXPECT_EQ(namesOf(tables.EventTable),
              (std::vector<std::string>{"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                                        "OnMouseDown"}));
    EXPECT_EQ(tables.MethodTable.size(), 1u);

    // The default section choice clears only the events, and keeps properties and methods.
    applyExclusions(tables, {}, {}, SectionChoice{});
    EXPECT_EQ(tables.PropertyTable.size(), 16u);
    EXPECT_EQ(tables.MethodTable.size(), 1u);
    EXPECT_TRUE(tables.EventTable.empty());

    // Leaving out properties and methods empties both tables, even with no rows excluded.
    applyExclusions(tables, {}, {}, {false, false, true});
    EXPECT_TRUE(tables.PropertyTable.empty());
    EXPECT_TRUE(tables.MethodTable.empty());
}

} // namespace
