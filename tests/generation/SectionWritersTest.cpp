/*
 * Tests the writers that build an RTF file section by section: the main page, the property, method
 * and event lists, and the three kinds of pages. Each writer runs on a fresh TemplateFolder's
 * settings and RTF path with the nimboTables tables. The cases check which template lines act as
 * header, item and trailer, and which placeholders are replaced and in what order. They also check
 * how page runs separate pages and close the document depending on which later tables hold
 * entries. Finally, they check the InOutError messages, and that no descriptor stays open, when a
 * template or the RTF file is missing or cannot be written.
 */
#include "generation/SectionWriters.h"

#include "TemplateFiles.h"
#include "generation/RtfLines.h"
#include "platform/InOutError.h"
#include "platform/TextFile.h"
#include "support/ErrorOf.h"
#include "support/PipesAndDevices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The RTF line constants are held as std::string so that they can stand beside string literals in
// the crlf lists below.
const std::string separator(PageSeparatorLine);
const std::string pageClosing(PageClosingLine);
const std::string eventClosing(EventPageClosingLine);
const std::string documentEnd(DocumentClosingLine);

using Writer =
    std::function<void(const GenerationTables &, const ToolSettings &, const std::string &)>;

// Counts the entries of /proc/self/fd, the descriptors this process has open. The iterator's own
// descriptor is counted on every call alike, so two counts can be compared.
std::size_t openFileCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// folder must be declared before settings, because settings refers to folder.settings and members
// are initialised in declaration order.
class Writers : public testing::Test {
protected:
    TemplateFolder folder;
    GenerationTables tables = nimboTables();
    const ToolSettings &settings = folder.settings;

    // Every writer gets the folder's single RTF path, so output from successive runs lands in the
    // same file.
    void run(const Writer &writer) { writer(tables, settings, folder.rtf); }
    // Seeds the RTF file, so the result shows whether a writer replaced its content or appended to
    // it.
    void startRtf(std::string_view bytes) { folder.write(folder.rtf, bytes); }
};

TEST(RtfLines, HaveTheirExactForms)
{
    // The exact lengths are pinned so that any edit to these constants fails here first.
    EXPECT_EQ(PageSeparatorLine.size(), 73u);
    EXPECT_EQ(PageClosingLine.size(), 69u);
    EXPECT_EQ(EventPageClosingLine.size(), 69u);
    // The two closing forms differ only in where the blank stands.
    EXPECT_EQ(std::string(PageClosingLine.substr(0, 64)),
              std::string(EventPageClosingLine.substr(0, 64)));
    EXPECT_EQ(PageClosingLine.substr(64), " {\\f1");
    EXPECT_EQ(EventPageClosingLine.substr(64), "{\\f1 ");
}

TEST_F(Writers, MainPageReplacesTheRtfFileWithTheSubstitutedTemplate)
{
    startRtf("left from an earlier run\r\n");
    // The description for the component is inserted for _CompDescription_ as it stands: its own
    // _CompName_ is not replaced.
    folder.write(settings.DescriptionTemplate,
                 nameColumn("NimboCheckBox") + "  _CompName_ box\r\n");
    folder.write(settings.MainPageRtf, "{\\rtf1 _CompName_}\r\n_CompDescription_|_CompNote_|\r\n"
                                       "_CompBitMapInc_ last line without end");
    run(WriteMainPage);
    // The earlier content is gone, and _CompNote_ becomes empty. The template's last line, which
    // has no line end, is written with CRLF like the others.
    EXPECT_EQ(folder.rtfText(), crlf({"{\\rtf1 TNimboCheckBox}", "  _CompName_ box||",
                                      "NimboCheckBox.bmp last line without end"}));
}

TEST_F(Writers, EmptyMainPageTemplateLeavesAnEmptyFile)
{
    startRtf("old");
    folder.write(settings.DescriptionTemplate, "");
    folder.write(settings.MainPageRtf, "");
    run(WriteMainPage);
    EXPECT_TRUE(std::filesystem::exists(folder.rtf));
    EXPECT_EQ(folder.rtfText(), "");
}

// The RTF file is emptied even though a template then turns out to be missing. The test runs this
// once for each of the two templates.
TEST_F(Writers, MainPageEmptiesTheFileBeforeAnyTemplateFails)
{
    folder.write(settings.DescriptionTemplate, "");
    folder.write(settings.MainPageRtf, "line\r\n");
    std::filesystem::remove(settings.DescriptionTemplate);
    startRtf("old");
    EXPECT_EQ(errorOf<InOutError>([&] { run(WriteMainPage); }), "File not found");
    EXPECT_EQ(folder.rtfText(), "");

    folder.write(settings.DescriptionTemplate, "");
    std::filesystem::remove(settings.MainPageRtf);
    startRtf("old");
    EXPECT_EQ(errorOf<InOutError>([&] { run(WriteMainPage); }), "File not found");
    EXPECT_EQ(folder.rtfText(), "");
}

TEST_F(Writers, RtfFileThatCannotBeWrittenRaises)
{
    folder.write(settings.DescriptionTemplate, "");
    folder.write(settings.MainPageRtf, "line\r\n");
    // A folder that does not exist gives "File not found", while a directory given as the file
    // gives "File access denied".
    EXPECT_EQ(errorOf<InOutError>(
                  [&] { WriteMainPage(tables, settings, folder.dir.file("no/such/topic.rtf")); }),
              "File not found");
    EXPECT_EQ(errorOf<InOutError>([&] { WriteMainPage(tables, settings, folder.dir.path()); }),
              "File access denied");
    const std::string pipe = makePipe(folder.dir, "pipe.rtf");
    EXPECT_EQ(errorWithoutWaiting<InOutError>(pipe, [&] { WriteMainPage(tables, settings, pipe); }),
              "File access denied");
    EXPECT_EQ(errorOf<InOutError>([&] { WriteMainPage(tables, settings, "/dev/full"); }),
              "File access denied");
    // A write that fails with ENOSPC is reported as "Disk full". Writing to /dev/full above is
    // expected to give "File access denied" instead.
    textfile_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(errorOf<InOutError>([&] { run(WriteMainPage); }), "Disk full");
}

// The three lists share their layout but not the length of their trailer.
struct ListCase {
    const char *name;
    Writer writer;
    // Member pointer to the ToolSettings path of this list's template, so one loop can write each
    // template to its own file.
    std::string ToolSettings::*templatePath;
    const char *placeholder;
    // Only this many template lines after the item line are written: 4 for properties, 2 for
    // methods and events.
    int trailerLines;
    // Replaces the list's table with one entry per given name, filling the other fields with fixed
    // types.
    std::function<void(GenerationTables &, const std::vector<std::string> &)> setEntries;
};

std::vector<ListCase> listCases()
{
    return {
        {"property list", WritePropertyList, &ToolSettings::PropertyListRtf, "_PropName_", 4,
         [](GenerationTables &t, const std::vector<std::string> &names) {
             t.PropertyTable.clear();
             for (const std::string &name : names)
                 t.PropertyTable.push_back({name, "String"});
         }},
        {"method list", WriteMethodList, &ToolSettings::MethodListRtf, "_MethodName_", 2,
         [](GenerationTables &t, const std::vector<std::string> &names) {
             t.MethodTable.clear();
             for (const std::string &name : names)
                 t.MethodTable.push_back({name, "procedure", ""});
         }},
        {"event list", WriteEventList, &ToolSettings::EventListRtf, "_EventName_", 2,
         [](GenerationTables &t, const std::vector<std::string> &names) {
             t.EventTable.clear();
             for (const std::string &name : names)
                 t.EventTable.push_back({name, "TNotifyEvent"});
         }},
    };
}

// The template has four header lines, one item line and seven trailer lines. For two entries the
// property list writes 4 + 2 + 4 = 10 lines after the kept "before" line. The method and event
// lists write 4 + 2 + 2 = 8.
TEST_F(Writers, ListsGiveEachTemplateLineItsRole)
{
    for (const ListCase &c : listCases()) {
        std::string tmpl = crlf({"H1 _CompName_", "H2", "H3", "H4 _CompNameExcl_"});
        tmpl +=
            std::string("[") + c.placeholder + "] of _CompNameExcl_ (" + c.placeholder + ")\r\n";
        for (int i = 1; i <= 7; ++i)
            tmpl.append("T").append(std::to_string(i)).append(" _CompName_\r\n");
        folder.write(settings.*c.templatePath, tmpl);
        startRtf("before\r\n");
        c.setEntries(tables, {"First", "Second"});
        run(c.writer);

        std::string expected =
            crlf({"before", "H1 TNimboCheckBox", "H2", "H3", "H4 NimboCheckBox",
                  "[First] of NimboCheckBox (First)", "[Second] of NimboCheckBox (Second)"});
        // Trailer lines are copied verbatim: the _CompName_ in them is not replaced, unlike in the
        // header and item lines.
        for (int i = 1; i <= c.trailerLines; ++i)
            expected.append("T").append(std::to_string(i)).append(" _CompName_\r\n");
        EXPECT_EQ(folder.rtfText(), expected) << c.name;
    }
}

// A three-line template reads as if the missing lines were empty. For the property list that gives
// 3 header lines plus 1 empty header line, 2 empty items and 4 empty trailer lines.
TEST_F(Writers, ShortListTemplatesReadAsEmptyLines)
{
    for (const ListCase &c : listCases()) {
        folder.write(settings.*c.templatePath, crlf({"H1", "H2", "H3"}));
        startRtf("");
        c.setEntries(tables, {"First", "Second"});
        run(c.writer);
        // The fourth header line, both items and the trailer are empty.
        std::string expected = crlf({"H1", "H2", "H3", "", "", ""});
        for (int i = 0; i < c.trailerLines; ++i)
            expected += "\r\n";
        EXPECT_EQ(folder.rtfText(), expected) << c.name;
    }
}

TEST_F(Writers, EmptyTableGivesHeaderAndTrailerOnly)
{
    for (const ListCase &c : listCases()) {
        folder.write(settings.*c.templatePath,
                     crlf({"H1", "H2", "H3", "H4", "item", "T1", "T2", "T3", "T4"}));
        startRtf("");
        c.setEntries(tables, {});
        run(c.writer);
        // With no entries the item line is written zero times, and only the trailer's length
        // differs between the lists.
        std::string expected = crlf({"H1", "H2", "H3", "H4", "T1", "T2"});
        if (c.trailerLines == 4)
            expected += crlf({"T3", "T4"});
        EXPECT_EQ(folder.rtfText(), expected) << c.name;
    }
}

// Without the template the RTF file is left as it was. Without the RTF file the writer raises and
// does not create it. The template is then removed, so the next list runs on the same clean
// folder.
TEST_F(Writers, ListsFailWithoutTheirTemplateOrTheRtfFile)
{
    for (const ListCase &c : listCases()) {
        c.setEntries(tables, {});
        startRtf("kept\r\n");
        EXPECT_EQ(errorOf<InOutError>([&] { run(c.writer); }), "File not found") << c.name;
        EXPECT_EQ(folder.rtfText(), "kept\r\n") << c.name;

        folder.write(settings.*c.templatePath, "H1\r\n");
        std::filesystem::remove(folder.rtf);
        EXPECT_EQ(errorOf<InOutError>([&] { run(c.writer); }), "File not found") << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder.rtf)) << c.name;
        std::filesystem::remove(settings.*c.templatePath);
    }
}

TEST_F(Writers, TableValueHoldingTheItemPlaceholderGetsTheItemName)
{
    // _CompNameExcl_ becomes "_PropName_", which the item line then turns into "Caption". So
    // component entries are applied before the item placeholder.
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, "_PropName_");
    tables.PropertyTable = {{"Caption", "String"}};
    folder.write(settings.PropertyListRtf, crlf({"", "", "", "", "_CompNameExcl_"}));
    startRtf("");
    run(WritePropertyList);
    EXPECT_EQ(folder.rtfText(), crlf({"", "", "", "", "Caption", "", "", "", ""}));
}

TEST_F(Writers, PropertyPagesEndWithClosingLinesWhenNothingFollows)
{
    tables.PropertyTable = {{"Caption", "String"}, {"Color", "TColor"}};
    folder.write(settings.PropertyPageRtf, "_PropName_: _PropType_\r\nend of _PropName_");
    startRtf("");
    run(WritePropertyPages);
    // Each page but the last is followed by the separator and an empty line. The last page is
    // followed by the closing line and the document end, because no method or event pages follow.
    EXPECT_EQ(folder.rtfText(),
              crlf({"Caption: String", "end of Caption", separator, "", "Color: TColor",
                    "end of Color", pageClosing, documentEnd, ""}));
}

TEST_F(Writers, PropertyPagesLeaveTheClosingToLaterPages)
{
    tables.PropertyTable = {{"Caption", "String"}};
    folder.write(settings.PropertyPageRtf, "_PropName_\r\n");
    const std::function<void(GenerationTables &)> laterPages[] = {
        [](GenerationTables &t) {
            t.MethodTable = {{"Paint;", "procedure", ""}};
        },
        [](GenerationTables &t) {
            t.EventTable = {{"OnClick", "TNotifyEvent"}};
        },
    };
    for (const auto &addPages : laterPages) {
        // A copy, so each pass has the single property plus exactly one later kind of page.
        GenerationTables withLater = tables;
        addPages(withLater);
        startRtf("");
        WritePropertyPages(withLater, settings, folder.rtf);
        EXPECT_EQ(folder.rtfText(), crlf({"Caption", separator, ""}));
    }
}

TEST_F(Writers, PropertyPageSubstitutionOrder)
{
    tables.PropertyTemplates = {{"Caption", "_PropName_ is _PropType_, _CompName_ [_PropNote_]"}};
    tables.PropertyTable = {{"Caption", "String"}, {"Hint", "String"}};
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, "_PropType_");
    folder.write(settings.PropertyPageRtf,
                 crlf({"_PropDescription_", "<_PropNote_> _CompNameExcl_ _propname_"}));
    startRtf("");
    run(WritePropertyPages);
    // Caption has its own description template: _PropName_ and _PropType_ are replaced there,
    // _CompName_ is not, and _PropNote_ becomes empty. Hint has none, so it gets "Description of
    // Hint". _CompNameExcl_ brings in _PropType_, which then becomes "String". The lower-case
    // _propname_ is left alone.
    EXPECT_EQ(folder.rtfText(),
              crlf({"Caption is String, _CompName_ []", "<> String _propname_", separator, "",
                    "Description of Hint", "<> String _propname_", pageClosing, documentEnd, ""}));
}

TEST_F(Writers, MethodPagesReplaceTheirPlaceholdersInOrder)
{
    tables.MethodTemplates = {{"Paint;", "_MethodName_ _MethodType_|_MethodDetail_|_CompName_"}};
    tables.MethodTable = {{"Paint;", "procedure", "Draws _MethodName_"},
                          {"Count;", "function ", ""}};
    folder.write(settings.MethodPageRtf,
                 crlf({"_MethodDescription_",
                       "[_MethodType_][_MethodName_][_MethodDetail_][_MethodNote_]"}));
    startRtf("");
    run(WriteMethodPages);
    // The detail "Draws _MethodName_" keeps its placeholder, so _MethodDetail_ is replaced after
    // _MethodName_. Count; has no description template, and its type keeps its trailing blank.
    EXPECT_EQ(folder.rtfText(), crlf({"Paint; procedure|Draws _MethodName_|_CompName_",
                                      "[procedure][Paint;][Draws _MethodName_][]", separator, "",
                                      "Description of Count;", "[function ][Count;][][]",
                                      pageClosing, documentEnd, ""}));
}

TEST_F(Writers, MethodPagesLeaveTheClosingToEventPages)
{
    tables.MethodTable = {{"Paint;", "procedure", ""}};
    tables.EventTable = {{"OnClick", "TNotifyEvent"}};
    folder.write(settings.MethodPageRtf, "_MethodName_");
    startRtf("");
    run(WriteMethodPages);
    EXPECT_EQ(folder.rtfText(), crlf({"Paint;", separator, ""}));
}

TEST_F(Writers, EventPagesHaveNoEmptyLinesAndTheirOwnClosingForm)
{
    tables.EventTable = {{"OnClick", "TNotifyEvent"}, {"OnKeyDown", "TKeyEvent"}};
    folder.write(settings.EventPageRtf, crlf({"_EventName_: _EventType_", "of _CompName_"}));
    startRtf("");
    run(WriteEventPages);
    // Event pages have no empty line after the separator, end with their own closing form, and add
    // no line after the document end.
    EXPECT_EQ(folder.rtfText(),
              crlf({"OnClick: TNotifyEvent", "of TNimboCheckBox", separator, "OnKeyDown: TKeyEvent",
                    "of TNimboCheckBox", eventClosing, documentEnd}));
}

TEST_F(Writers, EventPagesCloseADocumentWithoutAnyPage)
{
    startRtf("lists\r\n");
    run(WriteEventPages);
    // With no pages in any table, the event writer closes the document on its own. Once a property
    // exists, it adds nothing, because the property pages do the closing.
    EXPECT_EQ(folder.rtfText(), crlf({"lists", std::string(NoPageClosingLine), documentEnd}));

    tables.PropertyTable = {{"Caption", "String"}};
    startRtf("lists\r\n");
    run(WriteEventPages);
    EXPECT_EQ(folder.rtfText(), "lists\r\n");
}

TEST_F(Writers, PageTemplatesAreOnlyNeededForPages)
{
    tables.MethodTable = {{"Paint;", "procedure", ""}};
    startRtf("kept\r\n");
    // An empty table lets a page writer finish without its template being present.
    run(WritePropertyPages);
    EXPECT_EQ(folder.rtfText(), "kept\r\n");
    tables.MethodTable.clear();
    tables.EventTable = {{"OnClick", "TNotifyEvent"}};
    run(WriteMethodPages);
    EXPECT_EQ(folder.rtfText(), "kept\r\n");

    for (const Writer &writer :
         {Writer(WritePropertyPages), Writer(WriteMethodPages), Writer(WriteEventPages)}) {
        tables.PropertyTable = {{"Caption", "String"}};
        tables.MethodTable = {{"Paint;", "procedure", ""}};
        startRtf("kept\r\n");
        EXPECT_EQ(errorOf<InOutError>([&] { run(writer); }), "File not found");
        EXPECT_EQ(folder.rtfText(), "kept\r\n");
    }
}

TEST_F(Writers, PageWritersRequireTheRtfFile)
{
    for (const Writer &writer :
         {Writer(WritePropertyPages), Writer(WriteMethodPages), Writer(WriteEventPages)}) {
        // Page writers append, so a missing RTF file is an error and is not created.
        EXPECT_EQ(errorOf<InOutError>([&] { run(writer); }), "File not found");
        EXPECT_FALSE(std::filesystem::exists(folder.rtf));
    }
}

TEST_F(Writers, FailingWritersLeaveNoFileOpen)
{
    if (!std::filesystem::exists("/proc/self/fd"))
        GTEST_SKIP() << "no list of open files";
    tables.PropertyTable = {{"Caption", "String"}};
    tables.MethodTable = {{"Paint;", "procedure", ""}};
    tables.EventTable = {{"OnClick", "TNotifyEvent"}};
    folder.write(settings.MainPageRtf, "main\r\n");
    startRtf("");
    // The count is taken once before all seven failures and once after them, so a descriptor left
    // open by any one writer shows up as a difference.
    const std::size_t before = openFileCount();
    // Each fails after it has opened the RTF file, and the main page after it
    // has opened its template too.
    for (const Writer &writer :
         {Writer(WriteMainPage), Writer(WritePropertyList), Writer(WriteMethodList),
          Writer(WriteEventList), Writer(WritePropertyPages), Writer(WriteMethodPages),
          Writer(WriteEventPages)})
        EXPECT_EQ(errorOf<InOutError>([&] { run(writer); }), "File not found");
    EXPECT_EQ(openFileCount(), before);
}

} // namespace
