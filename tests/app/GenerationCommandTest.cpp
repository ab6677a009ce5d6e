/*
 * Drives the main window's generation commands end to end: the RTF run through the modal Generate
 * dialog, and the help project save. SetUp writes into the tool's folder every template the
 * default settings name, plus a methods file, and only then builds the window. Each test scripts
 * the file dialogs through fileAnswers, which are taken in the order the command asks, with
 * std::nullopt as a cancelled dialog. A whenModalShown handler steers the Generate dialog once the
 * form is up. Results are read from the written bytes, the recorded requests and messages, and
 * generationTables.
 */
#include "app/u_main.h"
#include "generation/u_generate.h"
#include "project/HelpProjectFields.h"
#include "project/HelpProjectFile.h"
#include "support/Lists.h"
#include "support/Modal.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GenerationCommandTest : public ::testing::Test {
protected:
    // Each list template has four header lines, then a line repeated once per entry, then a
    // closing line. The run test shows this layout by finding P Alignment, P Checked and P Cursor
    // in a row, and ML4, M Toggle; and MT in a row.
    void SetUp() override
    {
        // The default settings name these files in the tool's folder.
        dir.write("property_template.txt", "Caption                       The caption.\r\n");
        dir.write("method_template.txt", "Toggle;                       Flips it.\r\n");
        dir.write("description_template.txt", "nimbocheckbox                 A box.\r\n");
        dir.write("main_page.txt", "MAIN _CompName_ _CompNameExcl_:_CompDescription_\r\n");
        dir.write("property_list.txt",
                  "PL1\r\nPL2\r\nPL3\r\nPL4\r\nP _PropName_\r\nPT\r\n\r\n\r\n\r\n");
        dir.write("method_list.txt", "ML1\r\nML2\r\nML3\r\nML4\r\nM _MethodName_\r\nMT\r\n\r\n");
        dir.write("event_list.txt", "EL1\r\nEL2\r\nEL3\r\nEL4\r\nE _EventName_\r\nET\r\n\r\n");
        dir.write("property_page.txt", "PP _PropName_ _PropType_ _PropDescription_\r\n");
        dir.write("method_page.txt", "MP _MethodType_|_MethodName_|_MethodDetail_\r\n");
        dir.write("event_page.txt", "EP _EventName_ _EventType_\r\n");
        // The path that write returns is kept as the scripted answer to the Open Method File
        // dialog.
        methods = dir.write("methods.txt", "procedure Toggle;\r\nThe detail.\r\n");

        window = std::make_unique<Tf_main>(dir.folder());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void selectClass(int row = 0) { window->lb_comps->setCurrentRow(row); }

    TempDir dir;
    std::string methods;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tf_main> window;
};

// The answers are the methods file, then box.rtf. The Generate dialog lists 18 properties and 8
// events; properties and methods start checked, events do not. Lines selected in the dialog are
// left out of the output: property rows 1 and 3, and event row 7, which the later checks show to
// be OnMouseUp.
TEST_F(GenerationCommandTest, AWholeRunThroughTheDialogs)
{
    selectClass();
    // The RTF dialog's proposed name, box.rtf, is this name in lower case.
    window->helpProject().RtfFile = "Box.RTF";
    const std::string rtf = dir.file("box.rtf");
    dialogs.fileAnswers = {methods, rtf};
    int properties = 0, events = 0;
    whenModalShown([&](QWidget *form) {
        auto *generate = static_cast<Tf_generate *>(form);
        properties = generate->lb_properties->count();
        events = generate->lb_events->count();
        EXPECT_EQ(generate->lb_properties->item(0)->text(), "Alignment");
        EXPECT_EQ(generate->lb_events->item(0)->text(), "OnClick");
        EXPECT_TRUE(generate->chk_properties->isChecked());
        EXPECT_TRUE(generate->chk_methods->isChecked());
        EXPECT_FALSE(generate->chk_events->isChecked());
        generate->lb_properties->item(1)->setSelected(true);
        generate->lb_properties->item(3)->setSelected(true);
        generate->lb_events->item(7)->setSelected(true);
        generate->chk_events->setChecked(true);
        QTest::mouseClick(generate->btn_ok, Qt::LeftButton);
    });
    window->tb_gen_rtf->trigger();

    EXPECT_EQ(properties, 18);
    EXPECT_EQ(events, 8);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Open Method File");
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 1);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "nimbocheckbox.txt");
    EXPECT_EQ(dialogs.fileRequests[1].title, "Generate Rich Text file");
    EXPECT_EQ(dialogs.fileRequests[1].filterIndex, 1);
    EXPECT_EQ(dialogs.fileRequests[1].fileName, "box.rtf");
    EXPECT_TRUE(dialogs.fileRequests[1].overwritePrompt);
    EXPECT_TRUE(dialogs.messages().empty());

    // This is the text between two consecutive pages, and it ends in an RTF page break.
    const std::string sep =
        "\\par }\\pard \\li144\\sa120\\keepn\\nowidctlpar\\widctlpar\\adjustright {\\page }\r\n";
    const std::string written = readBytes(rtf);
    // Everything before the first property-list header comes from main_page.txt. _CompName_
    // becomes TNimboCheckBox, _CompNameExcl_ becomes NimboCheckBox, and _CompDescription_ becomes
    // the text keyed nimbocheckbox in description_template.txt.
    EXPECT_EQ(written.substr(0, written.find("PL1")),
              "MAIN TNimboCheckBox NimboCheckBox:A box.\r\n");
    EXPECT_NE(written.find("P Alignment\r\nP Checked\r\nP Cursor\r\n"), std::string::npos)
        << "the second and fourth property are left out";
    EXPECT_NE(written.find("ML4\r\nM Toggle;\r\nMT\r\n"), std::string::npos);
    EXPECT_NE(written.find("E OnMouseDown\r\nET\r\n"), std::string::npos);
    EXPECT_EQ(written.find("E OnMouseUp"), std::string::npos);
    EXPECT_NE(written.find("PP Alignment TLeftRight Description of Alignment\r\n" + sep +
                           "\r\nPP Checked Boolean Description of Checked"),
              std::string::npos);
    // The method page takes procedure as _MethodType_, Toggle; as _MethodName_, and the second
    // line of methods.txt as _MethodDetail_. The event pages follow after one more separator.
    EXPECT_NE(written.find("MP procedure|Toggle;|The detail.\r\n" + sep + "\r\nEP OnClick"),
              std::string::npos);
    // The last page, OnMouseDown, is closed without a page break. OnMouseUp was selected, so it
    // has no page at all.
    const std::string end =
        "EP OnMouseDown TMouseEvent\r\n"
        "\\par }\\pard \\li144\\sa120\\keepn\\nowidctlpar\\widctlpar\\adjustright{\\f1 \r\n"
        "\\par }}\r\n";
    EXPECT_EQ(written.substr(written.size() - end.size()), end);
}

// A plain click selects one line and Ctrl toggles a line. Shift extends from the last plain click,
// row 5, to the clicked row, and Ctrl+A selects all 18. Because selected lines are left out, the
// final selection {0} leaves 17 properties, and events 2 and 4 leave 6 of 8.
TEST_F(GenerationCommandTest, TheListsSelectOneLineAClickAndSeveralWithCtrlAndShift)
{
    selectClass();
    // A cancelled method file dialog does not stop the run; the RTF file is still asked for and
    // written.
    dialogs.fileAnswers = {std::nullopt, dir.file("out.rtf")};
    std::vector<QList<int>> steps;
    whenModalShown([&steps](QWidget *form) {
        auto *generate = static_cast<Tf_generate *>(form);
        QListWidget *list = generate->lb_properties;
        auto step = [&](int row, Qt::KeyboardModifiers keys) {
            clickLine(list, row, keys);
            steps.push_back(selectedRows(list));
        };
        step(1, {});
        step(3, Qt::ControlModifier);
        step(1, Qt::ControlModifier);
        step(5, {});
        step(8, Qt::ShiftModifier);
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        steps.push_back(selectedRows(list));
        step(0, {});
        clickLine(generate->lb_events, 2);
        clickLine(generate->lb_events, 4, Qt::ControlModifier);
        steps.push_back(selectedRows(generate->lb_events));
        generate->chk_events->setChecked(true);
        QTest::mouseClick(generate->btn_ok, Qt::LeftButton);
    });
    window->tb_gen_rtf->trigger();

    QList<int> all;
    for (int row = 0; row < 18; ++row)
        all << row;
    const std::vector<QList<int>> expected = {{1},          {1, 3}, {3}, {5},
                                              {5, 6, 7, 8}, all,    {0}, {2, 4}};
    EXPECT_EQ(steps, expected);
    const GenerationTables &tables = window->generationTables();
    ASSERT_EQ(tables.PropertyTable.size(), 17u);
    EXPECT_NE(tables.PropertyTable[0].Name, "Alignment") << "the one selected line is left out";
    EXPECT_EQ(tables.EventTable.size(), 6u);
}

// There are three runs. Without a method file, the method list has no entry line and there are no
// method pages. With the RTF dialog cancelled, or with the Generate dialog rejected, no file is
// written.
TEST_F(GenerationCommandTest, CancelledDialogs)
{
    selectClass();
    const std::string rtf = dir.file("out.rtf");
    dialogs.fileAnswers = {std::nullopt, rtf};
    whenModalShown([](QWidget *form) {
        QTest::mouseClick(static_cast<Tf_generate *>(form)->btn_ok, Qt::LeftButton);
    });
    window->rtfFile1->trigger();
    const std::string written = readBytes(rtf);
    EXPECT_NE(written.find("ML4\r\nMT\r\n\r\nEL1"), std::string::npos) << "no methods";
    EXPECT_EQ(written.find("MP "), std::string::npos);
    EXPECT_EQ(window->generationTables().ShortName, "NimboCheckBox");

    std::filesystem::remove(rtf);
    dialogs.fileAnswers = {methods, std::nullopt};
    window->rtfFile1->trigger();
    EXPECT_FALSE(std::filesystem::exists(rtf)) << "a cancelled RTF dialog writes nothing";
    // After the cancelled RTF dialog, no modal dialog is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    whenModalShown([](QWidget *form) { static_cast<QDialog *>(form)->reject(); });
    dialogs.fileAnswers = {methods, rtf};
    window->rtfFile1->trigger();
    EXPECT_FALSE(std::filesystem::exists(rtf)) << "Cancel in the Generate dialog writes nothing";
}

// With no row of lb_comps current, the command returns before asking for any file or telling
// anything.
TEST_F(GenerationCommandTest, NothingHappensWithoutASelectedClass)
{
    window->tb_gen_rtf->trigger();
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

// Deleting property_list.txt makes the writer fail after the main page. The error is shown as one
// message and the Generate dialog is closed. The RTF file keeps what was written before the
// failure.
TEST_F(GenerationCommandTest, AFailingWriterIsReportedAndTheDialogCloses)
{
    std::filesystem::remove(dir.file("property_list.txt"));
    selectClass();
    const std::string rtf = dir.file("out.rtf");
    dialogs.fileAnswers = {std::nullopt, rtf};
    whenModalShown([](QWidget *form) {
        QTest::mouseClick(static_cast<Tf_generate *>(form)->btn_ok, Qt::LeftButton);
    });
    window->tb_gen_rtf->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File not found");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(readBytes(rtf), "MAIN TNimboCheckBox NimboCheckBox:A box.\r\n");
}

// The class's only member is an event. Both file dialogs are still asked for, but no
// whenModalShown handler is installed, so the run has to finish without the Generate dialog.
// Nothing is written and nothing is told.
TEST_F(GenerationCommandTest, AClassOfEventsOnlyGetsNoGenerateDialog)
{
    ClassTypeInfo events{"TTicker", TTypeKind::tkClass,
                         8,         {"TObject"},
                         "ticker",  {{"OnTick", "TNotifyEvent", TTypeKind::tkMethod}}};
    window->RegisterComponentClass(events);
    selectClass(1);
    const std::string rtf = dir.file("ticker.rtf");
    dialogs.fileAnswers = {std::nullopt, rtf};
    window->tb_gen_rtf->trigger();
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "ticker.txt");
    EXPECT_FALSE(std::filesystem::exists(rtf));
    EXPECT_TRUE(dialogs.messages().empty());
}

// While the dialog is open, the handler rewrites Larkspindle.Ini so that Main Page names
// other_main.txt. The output still starts with MAIN, so the writers use the settings read at the
// start of the run. toolSettings names the new file afterwards, so the settings are reloaded as
// the dialog closes.
TEST_F(GenerationCommandTest, TheWritersRunBeforeTheSettingsAreReloaded)
{
    selectClass();
    const std::string rtf = dir.file("out.rtf");
    const std::string otherMainPage = dir.write("other_main.txt", "OTHER\r\n");
    dialogs.fileAnswers = {std::nullopt, rtf};
    whenModalShown([&](QWidget *form) {
        dir.write("Larkspindle.Ini", "[RTF TEMPLATES]\r\nMain Page=" + otherMainPage + "\r\n");
        QTest::mouseClick(static_cast<Tf_generate *>(form)->btn_ok, Qt::LeftButton);
    });
    window->tb_gen_rtf->trigger();
    EXPECT_EQ(readBytes(rtf).substr(0, 5), "MAIN ") << "written with the settings of the run";
    EXPECT_EQ(window->toolSettings().MainPageRtf, otherMainPage) << "reloaded as the dialog closed";
}

// A HelpTitle of only spaces counts as blank and MainWindowTitle is never set, so two fields are
// named. Answering No ends the command before any file dialog. Answering Yes for Save Project file
// as proposes the current ProjectFile, Untitled.hpj, with filter 3. It then stores the chosen path
// in ProjectFile and writes the bytes helpProjectFileBytes gives, keeping the title's spaces.
TEST_F(GenerationCommandTest, SaveProjectFileAsWarnsAboutBlankFieldsAndWrites)
{
    HelpProject &project = window->helpProject();
    project.HelpFile = "box.hlp";
    project.HelpTitle = "  ";
    project.RtfFile = "box.rtf";
    project.CopyrightDisplay = "c";
    project.CopyrightPrint = "c";
    project.MainWindowComment = "m";
    project.PropertyWindowTitle = "p";
    project.PropertyWindowComment = "p";

    dialogs.confirmAnswers = {false};
    window->tb_gen_project->trigger();
    ASSERT_EQ(dialogs.confirmations.size(), 1u);
    EXPECT_EQ(dialogs.confirmations[0].text,
              "The following fields are blank:\r\n\r\nHelp Title\r\nMain Window Title bar text"
              "\r\nContinue?");
    EXPECT_EQ(dialogs.confirmations[0].icon, MessageRequest::Question);
    EXPECT_TRUE(dialogs.fileRequests.empty()) << "Cancel ends the command";

    const std::string path = dir.file("untitled copy.hpj");
    dialogs.confirmAnswers = {true};
    dialogs.fileAnswers = {path};
    window->SaveProjectfileas1->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Generate Help Project file");
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 3);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "Untitled.hpj");
    EXPECT_EQ(project.ProjectFile, path);
    EXPECT_EQ(readBytes(path), helpProjectFileBytes(project));
    EXPECT_NE(readBytes(path).find("\r\nTITLE=  \r\n"), std::string::npos);
}

// A field with a line end cannot be stored: saving says so, naming the
// field, and leaves the file that was there.
TEST_F(GenerationCommandTest, SavingAFieldWithALineEndIsRefused)
{
    HelpProject &project = window->helpProject();
    // Every field is set through its member pointer to the field's own name, so no field is blank
    // and no confirmation is asked for.
    for (const HelpProjectField &field : helpProjectFields)
        project.*(field.field) = field.name;
    // The appended text carries CR LF and a section heading. The save is refused with the field
    // named, and the file that was there is left as it was.
    project.CopyrightPrint.append("\r\n[CONFIG]\r\nRegisterRoutine()");
    const std::string path = dir.write("kept.hpj", "what was there");
    dialogs.fileAnswers = {path};
    window->tb_gen_project->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "CopyrightPrint: a line end or Ctrl+Z cannot be stored in a help project file");
    EXPECT_EQ(readBytes(path), "what was there");
}

// After a run, even one whose dialogs were both cancelled, the project file dialog proposes
// nimbocheckbox.hpj. Requests 0 and 1 belong to the run, so index 2 is the project dialog.
// Cancelling it keeps ProjectFile at Untitled.hpj.
TEST_F(GenerationCommandTest, AfterARunTheProjectIsNamedAfterTheClass)
{
    selectClass();
    dialogs.fileAnswers = {std::nullopt, std::nullopt};
    window->tb_gen_rtf->trigger();

    HelpProject &project = window->helpProject();
    for (std::string *field :
         {&project.HelpFile, &project.HelpTitle, &project.RtfFile, &project.CopyrightDisplay,
          &project.CopyrightPrint, &project.MainWindowTitle, &project.MainWindowComment,
          &project.PropertyWindowTitle, &project.PropertyWindowComment})
        *field = "x";
    dialogs.fileAnswers = {std::nullopt};
    window->tb_gen_project->trigger();
    EXPECT_TRUE(dialogs.confirmations.empty()) << "no blank field, no question";
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[2].fileName, "nimbocheckbox.hpj");
    EXPECT_EQ(project.ProjectFile, "Untitled.hpj") << "a cancelled dialog changes nothing";
}

} // namespace
