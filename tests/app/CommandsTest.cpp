/*
 * Drives the main window's commands end to end under Qt Test. Each CommandsTest case gets a
 * temporary folder, scripted file and message dialogs, and a shown Tf_main built on that folder. A
 * modal form is handled by a callback registered with whenModalShown before the action that opens
 * it, because the action does not return until the form closes. Results are read from the window's
 * helpProject and toolSettings, from the bytes of Larkspindle.Ini and Larkspindle.His, and from
 * the requests recorded by the scripted dialogs and RecordingHelpSystem. HtmlHelpCommandTest adds
 * a shell script named as the HTML Help compiler.
 */
#include "app/u_main.h"
#include "components/FileHistory.h"
#include "project/HelpProjectFile.h"
#include "settings/u_options.h"
#include "support/Modal.h"
#include "support/RecordingHelpSystem.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Reduces INI text to the part of each line before '=', each followed by "|"; a section line has
// no '=' and is kept whole, and a blank line gives a lone "|". Example: "[A]\r\nk=v\r\n\r\n" gives
// "[A]|k||". Every line, the last one included, must end in "\r\n".
std::string keysOf(const std::string &ini)
{
    std::string keys;
    std::size_t start = 0;
    while (start < ini.size()) {
        std::size_t end = ini.find("\r\n", start);
        std::string line = ini.substr(start, end - start);
        keys += line.substr(0, line.find('=')) + "|";
        start = end + 2;
    }
    return keys;
}

class CommandsTest : public ::testing::Test {
protected:
    // Waiting for exposure lets later key and mouse events reach a mapped window; the ASSERT stops
    // the case if the window never appears.
    void SetUp() override
    {
        window = std::make_unique<Tf_main>(dir.folder());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::string ini() const { return dir.file("Larkspindle.Ini"); }

    // The window is declared last, so it is destroyed first, while the scripted dialogs and the
    // folder it uses still exist.
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tf_main> window;
};

TEST_F(CommandsTest, SettingsAreLoadedWithDefaultsAndExitWritesAllElevenKeys)
{
    EXPECT_EQ(window->toolSettings().HelpCompiler, "");
    EXPECT_EQ(window->toolSettings().MainPageRtf, dir.folder() + "main_page.txt");

    // close() goes through the close box, which must not write the settings file; only the Exit
    // command saves.
    window->close();
    EXPECT_FALSE(std::filesystem::exists(ini())) << "the close box does not save";

    // The window is shown again so that the isVisible check below proves Exit hid it.
    window->show();
    window->tb_exit->trigger();
    EXPECT_FALSE(window->isVisible());
    // The "||" marks the blank line that ends each section.
    EXPECT_EQ(keysOf(readBytes(ini())),
              "[HELP COMPILER]|Microsoft HelpWorkshop|HTML Help compiler||[TEMPLATES]|Properties|"
              "Methods|"
              "Descriptions||[RTF TEMPLATES]|Property List|Property Page|Method List|"
              "Method Page|Event List|Event Page|Main Page|");
}

TEST_F(CommandsTest, AFailedSaveAtExitKeepsTheWindowOpen)
{
    // A folder at the INI path makes the save at Exit fail.
    std::filesystem::create_directory(ini());
    window->Exit1->trigger();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(), "Unable to write to " + ini());
}

TEST_F(CommandsTest, AHandEditIsPickedUpWhenAFormOfTheToolCloses)
{
    // The section and key differ in case from what the program writes, and the value has spaces
    // around it. The expected "hc.exe" shows that reading ignores case and trims the value.
    const std::string edited = "[help compiler]\r\nMICROSOFT HELPWORKSHOP= hc.exe \r\n";
    dir.write("Larkspindle.Ini", edited);
    EXPECT_EQ(window->toolSettings().HelpCompiler, "") << "not before an activation";

    // Rejecting the Options form is enough to trigger the reload that happens when a form closes;
    // Cancel must leave the hand-edited file byte for byte.
    whenModalShown([](QWidget *form) { static_cast<QDialog *>(form)->reject(); });
    window->Options1->trigger();
    EXPECT_EQ(window->toolSettings().HelpCompiler, "hc.exe");
    EXPECT_EQ(readBytes(ini()), edited) << "cancel writes nothing";
}

TEST_F(CommandsTest, TheAboutBoxOpensFromHelpAndClosesWithEnterOrEscape)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QString caption;
        whenModalShown([&caption, key](QWidget *form) {
            caption = form->windowTitle();
            QTest::keyClick(form, key);
        });
        // Each pass writes a different compiler name, built from the key's number, so the check
        // below proves that this pass's close reloaded the settings.
        dir.write("Larkspindle.Ini",
                  "[HELP COMPILER]\r\nMicrosoft HelpWorkshop=hc" + std::to_string(key) + "\r\n");
        window->About1->trigger();
        EXPECT_EQ(caption, "About Morrowick");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(window->toolSettings().HelpCompiler, "hc" + std::to_string(key))
            << "settings reloaded as the box closed";
    }
}

TEST_F(CommandsTest, OptionsOkTakesTheEditsAndSavesAtOnce)
{
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        // The dialog opens on the general page.
        EXPECT_EQ(options->pc_options->currentWidget(), options->ts_general);
        options->e_helptitle->setText("My Help");
        // The trailing space checks that takeFields keeps text as typed, with no trimming.
        options->e_templ_prop->setText("props.txt ");
        options->e_helpcompiler->setText("/opt/hc");
        QTest::mouseClick(options->btn_ok, Qt::LeftButton);
    });
    window->tb_options->trigger();

    EXPECT_EQ(window->helpProject().HelpTitle, "My Help");
    EXPECT_EQ(window->toolSettings().PropertyTemplate, "props.txt ") << "kept as typed";
    const std::string written = readBytes(ini());
    EXPECT_NE(written.find("Properties=props.txt \r\n"), std::string::npos);
    EXPECT_NE(written.find("Microsoft HelpWorkshop=/opt/hc\r\n"), std::string::npos);
}

TEST_F(CommandsTest, OptionsKeepTheBytesOfFieldsLeftAlone)
{
    // Bytes that the locale's codec cannot show survive an OK untouched.
    window->helpProject().HelpTitle = "Caf\xe9 \xff";
    // These values hold bytes that the locale's codec cannot show; only e_helpfile is changed, so
    // takeFields should return every other field's original bytes.
    window->toolSettings().MainPageRtf = "/t/\xe9t\xe9.txt";
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        options->e_helpfile->setText("box.hlp");
        options->btn_ok->click();
    });
    window->Options1->trigger();
    EXPECT_EQ(window->helpProject().HelpTitle, "Caf\xe9 \xff");
    EXPECT_EQ(window->helpProject().HelpFile, "box.hlp");
    // MainPageRtf is checked in the written file, which proves the bytes reach the saved settings
    // unchanged.
    EXPECT_NE(readBytes(ini()).find("Main Page=/t/\xe9t\xe9.txt\r\n"), std::string::npos);
}

TEST_F(CommandsTest, F1InTheOptionsGoesToThePagesTopic)
{
    // help collects each help jump as a context number and a help file.
    RecordingHelpSystem help;
    setApplicationHelpFile(dir.folder() + "Larkspindle.HLP");
    // The project's help file is set so that the jump's file can show it was not used.
    window->setHelpFile("/projects/box.hlp");
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        // The F1 shortcut works in the active window only, which the offscreen
        // platform does not move to a new dialog by itself.
        QApplication::setActiveWindow(options);
        options->e_copyright_print->setFocus();
        QTest::keyClick(options->e_copyright_print, Qt::Key_F1);
        options->pc_options->setCurrentWidget(options->ts_helpcompiler);
        options->e_helpcompiler->setFocus();
        QTest::keyClick(options->e_helpcompiler, Qt::Key_F1);
        options->reject();
    });
    window->Options1->trigger();
    ASSERT_EQ(help.jumps.size(), 2u);
    // Context 3 comes from an edit on the general page and 12 from one on the help compiler page,
    // so the topic follows the page.
    EXPECT_EQ(help.jumps[0].context, 3);
    EXPECT_EQ(help.jumps[0].helpFile, dir.folder() + "Larkspindle.HLP")
        << "the dialog has no help file of its own";
    EXPECT_EQ(help.jumps[1].context, 12);
}

TEST_F(CommandsTest, OptionsCancelChangesNothing)
{
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        // Every edit is changed before Escape, so any field taken on cancel would show up in the
        // checks below.
        for (QLineEdit *e : options->findChildren<QLineEdit *>())
            e->setText("changed");
        QTest::keyClick(options, Qt::Key_Escape);
    });
    window->tb_options->trigger();
    EXPECT_EQ(window->helpProject().HelpTitle, "");
    EXPECT_EQ(window->toolSettings().MainPageRtf, dir.folder() + "main_page.txt");
    EXPECT_FALSE(std::filesystem::exists(ini()));
}

TEST_F(CommandsTest, OptionsHaveNoDefaultButtonSoEnterPressesOnlyTheFocusedButton)
{
    // One scripted answer for the single browse that Enter on "..." should start.
    dialogs.fileAnswers = {std::string("/t/book.hlp")};
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        QApplication::setActiveWindow(options);
        options->e_helptitle->setFocus();
        options->e_helptitle->setText("typed");
        QTest::keyClick(options->e_helptitle, Qt::Key_Return);
        // Keypad Enter carries KeypadModifier; both Enter keys are tried because each can reach a
        // default button.
        QTest::keyClick(options->e_helptitle, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(options->isVisible()) << "Enter in an edit does nothing";

        options->btn_helpfile->setFocus();
        QTest::keyClick(options->btn_helpfile, Qt::Key_Return);
        EXPECT_TRUE(options->isVisible()) << "Enter on \"...\" browses";
        EXPECT_EQ(options->e_helpfile->text(), "/t/book.hlp");
        // Checked after the browse too, because a pushed button could become the default once it
        // has had focus.
        for (QPushButton *button : options->findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();

        options->btn_cancel->setFocus();
        QTest::keyClick(options->btn_cancel, Qt::Key_Return);
    });
    window->tb_options->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Open Help file");
    EXPECT_EQ(window->helpProject().HelpTitle, "") << "closed by Cancel";
    EXPECT_FALSE(std::filesystem::exists(ini())) << "nothing saved";

    // In the second run, keypad Enter on a focused OK accepts the dialog and saves at once.
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        options->e_helptitle->setText("typed");
        options->btn_ok->setFocus();
        QTest::keyClick(options->btn_ok, Qt::Key_Enter, Qt::KeypadModifier);
    });
    window->tb_options->trigger();
    EXPECT_EQ(window->helpProject().HelpTitle, "typed") << "Enter on OK presses it";
    EXPECT_TRUE(std::filesystem::exists(ini()));
}

TEST_F(CommandsTest, OptionsShowTheFieldsAndBrowseFillsItsEdit)
{
    window->helpProject().MainWindowComment = "main note";
    // The nullopt answers Button1's browse as a cancel; the answers are used in the order of the
    // clicks below.
    dialogs.fileAnswers = {std::string("/t/props.txt"), std::nullopt, std::string("/bin/hc")};
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        EXPECT_EQ(options->e_mainw_comment->text(), "main note");
        options->btn_templ_prop->click();
        options->Button1->click();
        options->btn_helpcompiler->click();
        EXPECT_EQ(options->e_templ_prop->text(), "/t/props.txt");
        options->reject();
    });
    window->tb_options->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Open Property Template");
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 3);
    EXPECT_EQ(dialogs.fileRequests[1].title, "Open Main Page file");
    // The main page request starts from the property template picked just before, which shows that
    // one dialog is shared across rows.
    EXPECT_EQ(dialogs.fileRequests[1].fileName, "/t/props.txt") << "starts with the last pick";
    EXPECT_EQ(dialogs.fileRequests[2].title, "Find Help Compiler");
    EXPECT_EQ(dialogs.fileRequests[2].filterIndex, 4);
}

TEST_F(CommandsTest, OpeningAProjectFillsItAndRemembersIt)
{
    HelpProject written;
    written.HelpTitle = "Box Help";
    written.RtfFile = "box.rtf";
    written.MainWindowComment = "the main one";
    // The project is written with the program's own writer so that opening it tests the reading
    // side.
    WriteHelpProjectFile(written, dir.file("box.hpj"));

    // No history submenu exists until some project has been opened.
    EXPECT_EQ(window->fh_project->submenu(), nullptr);
    dialogs.fileAnswers = {dir.file("box.hpj")};
    window->OpenHelpProjectfile1->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Open Help Project File");
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 2);
    EXPECT_EQ(window->helpProject().ProjectFile, dir.file("box.hpj"));
    EXPECT_EQ(window->helpProject().HelpTitle, "Box Help");
    EXPECT_EQ(window->helpProject().MainWindowComment, "the main one");
    // The opened path is stored in the history file as one CRLF-ended line.
    EXPECT_EQ(readBytes(dir.file("Larkspindle.His")), dir.file("box.hpj") + "\r\n");
    ASSERT_NE(window->fh_project->submenu(), nullptr);
    // The history submenu hangs from the third entry of the File menu.
    EXPECT_EQ(window->File1->actions().at(2)->menu(), window->fh_project->submenu());
}

TEST_F(CommandsTest, AMissingProjectIsRememberedAndItsErrorShown)
{
    dialogs.fileAnswers = {dir.file("gone.hpj")};
    window->OpenHelpProjectfile1->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File not found");
    // A project that could not be read still goes into the history.
    EXPECT_EQ(readBytes(dir.file("Larkspindle.His")), dir.file("gone.hpj") + "\r\n");
}

TEST_F(CommandsTest, AHistoryEntryReopensItsProjectWithoutTheDialog)
{
    HelpProject written;
    written.HelpTitle = "From History";
    WriteHelpProjectFile(written, dir.file("a b.hpj"));
    // The history is written before a new window is built, so the window reads both entries when
    // it is constructed; the path with a space checks that an entry is kept whole. Replacing
    // window destroys the window built in SetUp.
    dir.write("Larkspindle.His", dir.file("a b.hpj") + "\r\n" + dir.file("other.hpj") + "\r\n");
    window = std::make_unique<Tf_main>(dir.folder());
    window->show();

    QMenu *submenu = window->fh_project->submenu();
    ASSERT_NE(submenu, nullptr);
    ASSERT_EQ(submenu->actions().size(), 2);
    submenu->actions().at(0)->trigger();

    // Reopening from the history must not ask for a file.
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(window->helpProject().HelpTitle, "From History");
    // OpenFromHistory is false once the reopen is done.
    EXPECT_FALSE(window->OpenFromHistory);
    EXPECT_EQ(readBytes(dir.file("Larkspindle.His")),
              dir.file("a b.hpj") + "\r\n" + dir.file("other.hpj") + "\r\n")
        << "the order is kept";
}

TEST_F(CommandsTest, HelpFileReportsTheCompilersVerdict)
{
    // Three runs with, in order, a blank name, a missing file and a program that exits with status
    // 0; /bin/true makes no file, yet it is reported as a success.
    window->toolSettings().HelpCompiler = "   ";
    window->HelpFile1->trigger();
    window->toolSettings().HelpCompiler = dir.file("no-such-compiler");
    window->HelpFile1->trigger();
    window->toolSettings().HelpCompiler = "/bin/true";
    window->HelpFile1->trigger();

    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[0].text, "Help Compiler name not valid !");
    EXPECT_EQ(dialogs.messages()[0].caption, "Generate");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageRequest::Error);
    EXPECT_EQ(dialogs.messages()[1].text, "Creation of Helpfile failed !");
    EXPECT_EQ(dialogs.messages()[1].icon, MessageRequest::Error);
    EXPECT_EQ(dialogs.messages()[2].text, "Helpfile created successfully !");
    EXPECT_EQ(dialogs.messages()[2].caption, "Generate");
    EXPECT_EQ(dialogs.messages()[2].icon, MessageRequest::NoIcon);
}

TEST_F(CommandsTest, EachProjectEditShowsAndSetsItsOwnField)
{
    // Pairs each dialog edit member with the HelpProject field it shows; a distinct "old i" and
    // "new i" per row catches two edits wired to each other's fields.
    const std::pair<QLineEdit * Tf_options::*, std::string HelpProject::*> rows[] = {
        {&Tf_options::e_helpfile, &HelpProject::HelpFile},
        {&Tf_options::e_helptitle, &HelpProject::HelpTitle},
        {&Tf_options::e_rtffile, &HelpProject::RtfFile},
        {&Tf_options::e_copyright_display, &HelpProject::CopyrightDisplay},
        {&Tf_options::e_copyright_print, &HelpProject::CopyrightPrint},
        {&Tf_options::e_mainw_title, &HelpProject::MainWindowTitle},
        {&Tf_options::e_mainw_comment, &HelpProject::MainWindowComment},
        {&Tf_options::e_propw_title, &HelpProject::PropertyWindowTitle},
        {&Tf_options::e_propw_comment, &HelpProject::PropertyWindowComment},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        window->helpProject().*rows[i].second = "old " + std::to_string(i);
    whenModalShown([&rows](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            QLineEdit *edit = options->*rows[i].first;
            EXPECT_EQ(edit->text().toStdString(), "old " + std::to_string(i)) << i;
            edit->setText(QString::fromStdString("new " + std::to_string(i)));
        }
        options->btn_ok->click();
    });
    window->tb_options->trigger();
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(window->helpProject().*rows[i].second, "new " + std::to_string(i)) << i;
}

TEST(OptionsDialog, EveryControlShowsTheDialogsFont)
{
    // Built on its own with no owner, so only the dialog's own font settings can explain what the
    // controls show.
    Tf_options options(nullptr);
    for (QWidget *w : options.findChildren<QWidget *>()) {
        // Only labels and line edits are checked.
        if (!qobject_cast<QLabel *>(w) && !qobject_cast<QLineEdit *>(w))
            continue;
        SCOPED_TRACE(w->objectName().toStdString() + " " +
                     w->property("text").toString().toStdString());
        EXPECT_EQ(w->font().family(), "MS Sans Serif");
        EXPECT_EQ(w->font().pixelSize(), 11);
    }
}

} // namespace

namespace {

// A compiler of the test's own, named in the settings file: a shell script
// run in the project's folder with the project file as $1.
class HtmlHelpCommandTest : public CommandsTest {
protected:
    void useCompiler(const std::string &body)
    {
        // The script gets owner read, write and execute permission on top of its current ones, so
        // the program can run it.
        const std::string path = dir.write("fake-chmcmd", "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        // This replaces the whole settings file, leaving only this key set, and FormActivate reads
        // it back into the window at once.
        dir.write("Larkspindle.Ini", "[HELP COMPILER]\r\nHTML Help compiler=" + path + "\r\n");
        window->FormActivate();
    }

    // A minimal RTF whose single topic comes out as t-a.html, as the failure case lists.
    std::string rtf = dir.write("book.rtf", "{\\rtf1 #{\\footnote a}${\\footnote A} Text}");
    // The expected help file goes in a book-htmlhelp folder beside the RTF and is named after it.
    std::string chm = dir.file("book-htmlhelp") + "/book.chm";
    RecordingHelpSystem help;
};

TEST_F(HtmlHelpCommandTest, AFailureShowsTheCheckersAndTheCompilersMessages)
{
    // The script exits with status 0 but makes no .chm, so the run must still be reported as a
    // failure.
    useCompiler("echo compiler says hello; exit 0");
    window->helpProject().RtfFile = rtf;
    window->HtmlHelpFile1->trigger();

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageRequest &shown = dialogs.messages()[0];
    EXPECT_EQ(shown.caption, "Generate");
    EXPECT_EQ(shown.text, "Creation of Helpfile failed !");
    EXPECT_EQ(shown.icon, MessageRequest::Error);
    // The details give the checker's line first, then the compiler's output after a blank line.
    EXPECT_EQ(shown.details.toStdString(), chm + ": was not made\n\ncompiler says hello\n");
    // The intermediate project, contents, index and page files are left on disk after a failure.
    for (const char *name : {"book.hhp", "book.hhc", "book.hhk", "index.html", "t-a.html"})
        EXPECT_TRUE(std::filesystem::exists(dir.file("book-htmlhelp") + "/" + name)) << name;
    EXPECT_TRUE(help.jumps.empty());
}

TEST_F(HtmlHelpCommandTest, WithoutAnRtfFileItAsksForOneAndCancelDoesNothing)
{
    useCompiler("exit 0");
    // A blank-only RtfFile counts as no file, so the command asks for one; the nullopt answer
    // cancels before anything is made.
    window->helpProject().RtfFile = "  ";
    dialogs.fileAnswers = {std::nullopt};
    window->HtmlHelpFile1->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Open RTF file");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("book-htmlhelp")));
}

TEST_F(HtmlHelpCommandTest, AMadeFileIsOfferedToTheViewer)
{
    const char *chmcmd = "/usr/bin/chmcmd";
    if (!std::filesystem::exists(chmcmd))
        GTEST_SKIP() << "chmcmd is not installed (scripts/install-deps.sh --tests installs "
                        "fp-utils-3.2.2)";
    // exec runs the real compiler in place of the shell, with the project file passed through as
    // "$1".
    useCompiler(std::string("exec ") + chmcmd + " \"$1\"");
    dialogs.fileAnswers = {rtf, rtf};
    // The first confirmation is declined and the second accepted, so only the second run opens the
    // viewer.
    dialogs.confirmAnswers = {false, true};
    // RtfFile is empty, so the command asks for the RTF file and gets rtf from the scripted
    // answers.
    window->helpProject().RtfFile = "";
    window->HtmlHelpFile1->trigger();
    window->HtmlHelpFile1->trigger();

    ASSERT_EQ(dialogs.confirmations.size(), 2u);
    EXPECT_EQ(dialogs.confirmations[0].caption, "Generate");
    EXPECT_EQ(dialogs.confirmations[0].text.toStdString(),
              "Helpfile created successfully !\n\n" + chm +
                  "\n\nOpen it with the desktop's viewer?");
    ASSERT_EQ(help.jumps.size(), 1u) << "only the second time";
    EXPECT_EQ(help.jumps[0].helpFile, chm);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CommandsTest, OptionsTakeTheHtmlHelpCompilerAndBrowseForIt)
{
    window->toolSettings().HtmlHelpCompiler = "/old/chmcmd";
    dialogs.fileAnswers = {std::string("/usr/local/bin/chmcmd")};
    whenModalShown([](QWidget *form) {
        auto *options = static_cast<Tf_options *>(form);
        options->pc_options->setCurrentWidget(options->ts_helpcompiler);
        EXPECT_EQ(options->e_htmlhelpcompiler->text(), "/old/chmcmd");
        EXPECT_EQ(options->e_htmlhelpcompiler->parentWidget(), options->ts_helpcompiler);
        options->btn_htmlhelpcompiler->click();
        EXPECT_EQ(options->e_htmlhelpcompiler->text(), "/usr/local/bin/chmcmd");
        QTest::mouseClick(options->btn_ok, Qt::LeftButton);
    });
    window->tb_options->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Find HTML Help Compiler");
    // Filter index 5 is used because the HTML Help compiler's file has no extension to filter on.
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 5) << "chmcmd has no extension";
    EXPECT_EQ(window->toolSettings().HtmlHelpCompiler, "/usr/local/bin/chmcmd");
    // The leading "\r\n" makes the check match a whole line, not the end of a longer key.
    EXPECT_NE(readBytes(ini()).find("\r\nHTML Help compiler=/usr/local/bin/chmcmd\r\n"),
              std::string::npos);
}

} // namespace
