/*
 * Drives the main window Tf_main and its topic preview Tf_preview as a user would, through
 * actions, clicks and keys. ScriptedDialogs answers file and confirmation dialogs from queued
 * answers and records every request and message. whenModalShown presses OK on the generation
 * dialog. The tests cover which file the preview opens (last generation run, project file, open
 * dialog or the tool's own help), history navigation, the problem list, popups, the keyword index,
 * reload, and export to HTML or HTML Help. Each test works in a fresh temporary folder.
 */
#include "app/u_main.h"
#include "generation/u_generate.h"
#include "platform/HelpSystem.h"
#include "support/Modal.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "topics/TopicCheck.h"
#include "topics/TopicLookup.h"
#include "topics/TopicReader.h"
#include "topics/u_preview.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Three topics; the second holds a jump to a context string nobody defines,
// the first a popup.
const char *const Fixture = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                            "#{\\footnote first}${\\footnote First topic}K{\\footnote start}\r\n"
                            "First text with a {\\ul note}{\\v Note}.\\par\r\n"
                            "See {\\uldb Second}{\\v second}.\\par\r\n"
                            "\\page\r\n"
                            "#{\\footnote second}${\\footnote Second topic}K{\\footnote start}\r\n"
                            "Second text leads {\\uldb Lost}{\\v nowhere}.\\par\r\n"
                            "\\page\r\n"
                            "#{\\footnote note}${\\footnote A note}\r\n"
                            "The note.\\par\r\n"
                            "}\r\n";

// Each test gets its own temporary folder holding the template files and fixture.rtf, with a shown
// main window rooted there. Members are destroyed in reverse order, so the window goes before the
// dialog script and the folder it uses.
class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window is given this folder, so the templates must be copied in before it is
        // constructed.
        for (const auto &entry : std::filesystem::directory_iterator(LARK_TEMPLATE_FOLDER))
            std::filesystem::copy_file(entry.path(), dir.file(entry.path().filename().string()));
        // Keeps the fixture's full path for tests that point the project or a dialog answer at it.
        fixture = dir.write("fixture.rtf", Fixture);
        window = std::make_unique<Tf_main>(dir.folder());
        window->show();
        // An ASSERT inside SetUp ends the test before its body runs if the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs Generate RTF file for the check box, without a method file.
    void generate(const std::string &rtf)
    {
        // Row 0 is the component that generation runs for.
        window->lb_comps->setCurrentRow(0);
        // The first file dialog is cancelled so no method file is used; the second answers with
        // the RTF path to write.
        dialogs.fileAnswers = {std::nullopt, rtf};
        // Registered before the trigger, because the trigger blocks while the generation dialog is
        // modal.
        whenModalShown([](QWidget *form) {
            QTest::mouseClick(static_cast<Tf_generate *>(form)->btn_ok, Qt::LeftButton);
        });
        window->tb_gen_rtf->trigger();
    }

    // Returns null or a hidden window when nothing was opened. Exposure is awaited only for a
    // visible window, so failed opens do not stall.
    Tf_preview *openPreview()
    {
        window->Previewtopics1->trigger();
        Tf_preview *preview = window->preview();
        if (preview && preview->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        }
        return preview;
    }

    static QString shownTitle(Tf_preview *preview)
    {
        // Relies on the topic's title being the first paragraph of the shown text.
        return preview->topicText()->document()->firstBlock().text();
    }

    // Clicks the text as a user would: on its second character.
    static void clickText(QTextBrowser *browser, const QString &text)
    {
        // Takes the first case-sensitive occurrence from the start of the document.
        const QTextCursor found =
            browser->document()->find(text, 0, QTextDocument::FindCaseSensitively);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(browser->document());
        // One character in, so the click lands inside the text rather than on its edge, where a
        // link may start or end.
        inside.setPosition(found.selectionStart() + 1);
        const QPoint at = browser->cursorRect(inside).center();
        // cursorRect is in viewport coordinates, so the click goes to the viewport.
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    }

    TempDir dir;
    std::string fixture;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tf_main> window;
};

TEST_F(PreviewWindowTest, TheGeneratedFileIsShownAndItsJumpsLeadBackAndForth)
{
    // The generated file's base name is chosen here; generation itself fills in the topics.
    const std::string rtf = dir.file("nimbo.rtf");
    generate(rtf);
    ASSERT_TRUE(dialogs.messages().empty());
    // Points the project elsewhere to show that the last run's file takes precedence over it.
    window->helpProject().RtfFile = "elsewhere.rtf";

    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    // Both requests are the generation run's own (method file, RTF file), so opening the preview
    // asked for nothing.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u) << "the run's file is known; nothing is asked";
    EXPECT_EQ(preview->fileName(), rtf) << "the last run wins over the project's file";
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    // Placement beside the main window moves its left edge away from the main window's.
    EXPECT_NE(preview->geometry().left(), window->geometry().left()) << "beside, not on top";

    const TopicDocument &document = preview->document();
    ASSERT_GT(document.topics.size(), 3u);
    EXPECT_EQ(preview->topicList()->count(), static_cast<int>(document.topics.size()));
    EXPECT_EQ(preview->topicList()->item(0)->text(), "TNimboCheckBox component");
    EXPECT_EQ(preview->currentTopic(), 0);
    EXPECT_EQ(shownTitle(preview), "TNimboCheckBox component");
    EXPECT_FALSE(preview->backAction()->isEnabled());

    // History after the following steps: topic 0, Properties, Caption. Alt+Left returns to
    // Properties, Back returns to topic 0 with Back disabled, and Alt+Right returns to Properties.
    clickText(preview->topicText(), "Properties");
    const int properties = findTopic(document, "NimboCheckBox.Properties");
    ASSERT_GT(properties, 0);
    EXPECT_EQ(preview->currentTopic(), properties);
    EXPECT_EQ(shownTitle(preview), "TNimboCheckBox properties");
    // Selecting through a link also moves the topic list's current row.
    EXPECT_EQ(preview->topicList()->currentRow(), properties) << "the list follows the text";

    clickText(preview->topicText(), "Caption");
    EXPECT_EQ(preview->currentTopic(), findTopic(document, "NimboCheckBox.Prop.Caption"));

    QTest::keyClick(preview, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(preview->currentTopic(), properties);
    preview->backAction()->trigger();
    EXPECT_EQ(preview->currentTopic(), 0);
    EXPECT_EQ(shownTitle(preview), "TNimboCheckBox component");
    EXPECT_FALSE(preview->backAction()->isEnabled());
    QTest::keyClick(preview, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(preview->currentTopic(), properties);

    // A new step drops the steps ahead of it.
    preview->backAction()->trigger();
    EXPECT_TRUE(preview->forwardAction()->isEnabled());
    const int last = preview->topicList()->count() - 1;
    preview->topicList()->setCurrentRow(last);
    EXPECT_EQ(preview->currentTopic(), last);
    EXPECT_FALSE(preview->forwardAction()->isEnabled());
    preview->backAction()->trigger();
    EXPECT_EQ(preview->currentTopic(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PreviewWindowTest, ARunThatFailedPartWayIsStillTheOneShown)
{
    // Without this template the generation run stops with "File not found", leaving an RTF file
    // whose groups are not closed.
    std::filesystem::remove(dir.file("property_list.txt"));
    const std::string rtf = dir.file("partial.rtf");
    generate(rtf);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File not found");

    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->fileName(), rtf);
    // Still one message: the partial file opens without a further error, and its fault shows only
    // in the problem list.
    EXPECT_EQ(dialogs.messages().size(), 1u) << "a partial file is shown, not refused";
    ASSERT_FALSE(preview->document().topics.empty());
    EXPECT_EQ(preview->topicList()->item(0)->text(), "TNimboCheckBox component");
    ASSERT_FALSE(preview->problems().empty());
    EXPECT_EQ(preview->problems().back().message, "unbalanced groups");
}

TEST_F(PreviewWindowTest, WithoutARunTheProjectsFileElseAnOpenDialog)
{
    // A blank project file name counts as none, so the preview asks with an open dialog.
    window->helpProject().RtfFile = " ";
    dialogs.fileAnswers = {std::nullopt};
    // The cancelled dialog answers null.
    EXPECT_EQ(openPreview(), nullptr) << "Cancel opens nothing";
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest &asked = dialogs.fileRequests[0];
    EXPECT_EQ(asked.kind, FileDialogRequest::Open);
    EXPECT_EQ(asked.title, "Open RTF file");
    EXPECT_EQ(asked.filter, "Rich text files (*.rtf)|*.rtf|All files|*.*");

    dialogs.fileAnswers = {fixture};
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->fileName(), fixture);
    EXPECT_EQ(preview->topicList()->count(), 3);

    // The project's file is opened relative to the current folder.
    const auto before = std::filesystem::current_path();
    // Restored right after opening, so a failing assertion below cannot leave the process in the
    // temporary folder.
    std::filesystem::current_path(dir.path());
    dir.write("other.rtf", "{\\rtf1 #{\\footnote only}${\\footnote Only one} Text.}");
    window->helpProject().RtfFile = "other.rtf";
    // The same window is reused and given the new file.
    EXPECT_EQ(openPreview(), preview) << "the one window is raised again";
    std::filesystem::current_path(before);
    // The file name is kept relative, as the project holds it.
    EXPECT_EQ(preview->fileName(), "other.rtf");
    ASSERT_EQ(preview->topicList()->count(), 1);
    EXPECT_EQ(preview->topicList()->item(0)->text(), "Only one");
    // Only the one dialog from the start of the test; the project's file needed none.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PreviewWindowTest, AProblemSelectedShowsItsTopicAndPlace)
{
    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->currentTopic(), 0);
    ASSERT_EQ(preview->problemList()->count(), 1);
    QListWidgetItem *problem = preview->problemList()->item(0);
    EXPECT_EQ(problem->text(),
              "7:35: jump to undefined context string 'nowhere' ('Lost' in topic 'second')");

    QTest::mouseClick(preview->problemList()->viewport(), Qt::LeftButton, {},
                      preview->problemList()->visualItemRect(problem).center());
    EXPECT_EQ(preview->currentTopic(), 1);
    // The problem's jump text is selected in the shown topic.
    EXPECT_EQ(preview->topicText()->textCursor().selectedText(), "Lost");

    // Clicked again after moving on, it shows its topic again.
    preview->goBack();
    EXPECT_EQ(preview->currentTopic(), 0);
    QTest::mouseClick(preview->problemList()->viewport(), Qt::LeftButton, {},
                      preview->problemList()->visualItemRect(problem).center());
    EXPECT_EQ(preview->currentTopic(), 1);

    // The undefined jump is text, not a link: clicking it goes nowhere.
    clickText(preview->topicText(), "Lost");
    EXPECT_EQ(preview->currentTopic(), 1);
}

TEST_F(PreviewWindowTest, APopupOpensInASmallWindowAndLeavesTheTopic)
{
    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    // The first case-sensitive "note" is the popup link's text in topic 0, not the "note" context
    // string.
    clickText(preview->topicText(), "note");
    ASSERT_NE(preview->popup(), nullptr);
    EXPECT_TRUE(preview->popup()->isVisible());
    EXPECT_EQ(preview->popup()->toPlainText(), "The note.");
    EXPECT_LT(preview->popup()->width(), preview->width());
    EXPECT_EQ(preview->currentTopic(), 0);
    EXPECT_FALSE(preview->backAction()->isEnabled()) << "a popup is no step of the history";
    // Hidden so the popup does not outlive the test's window.
    preview->popup()->hide();
}

TEST_F(PreviewWindowTest, TheKeywordIndexListsTopicsOfAKeyword)
{
    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    QTreeWidget *index = preview->keywordTree();
    // Only the first two topics carry a keyword, both "start", so the index holds one keyword with
    // two topics.
    ASSERT_EQ(index->topLevelItemCount(), 1);
    QTreeWidgetItem *start = index->topLevelItem(0);
    EXPECT_EQ(start->text(0), "start");
    ASSERT_EQ(start->childCount(), 2);
    EXPECT_EQ(start->child(1)->text(0), "Second topic");
    index->setCurrentItem(start->child(1));
    EXPECT_EQ(preview->currentTopic(), 1);
    // Selecting the keyword itself shows its first topic.
    index->setCurrentItem(start);
    EXPECT_EQ(preview->currentTopic(), 0);
}

TEST_F(PreviewWindowTest, ReloadReadsTheFileAgainAndKeepsTheTopic)
{
    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    // Starts on the "second" topic so reload must find it again.
    preview->showTopic(1);
    std::string changed = Fixture;
    // Replaces "Second", 6 characters, so the text reads "Changed text leads".
    changed.replace(changed.find("Second text"), 6, "Changed");
    // Inserted before the font table, so the new topic comes first and "second" moves from index 1
    // to 2.
    changed.insert(changed.find("{\\fonttbl"),
                   "#{\\footnote added}${\\footnote Added} New.\\page ");
    dir.write("fixture.rtf", changed);

    // F5 reloads.
    QTest::keyClick(preview, Qt::Key_F5);
    EXPECT_EQ(preview->topicList()->count(), 4);
    EXPECT_EQ(preview->currentTopic(), 2) << "the topic by its context string";
    EXPECT_TRUE(preview->topicText()->toPlainText().startsWith("Changed text"));

    // A file that can no longer be read is reported and the window keeps what it showed.
    std::filesystem::remove(fixture);
    // Now unreadable: an error message appears and the four topics and changed text stay shown.
    preview->reloadAction()->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File not found");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageRequest::Error);
    EXPECT_EQ(preview->topicList()->count(), 4);
    EXPECT_TRUE(preview->topicText()->toPlainText().startsWith("Changed text"));
}

TEST_F(PreviewWindowTest, AFileThatCannotBeReadIsReportedAndOpensNoWindow)
{
    window->helpProject().RtfFile = dir.file("missing.rtf");
    window->Previewtopics1->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File not found");
    // The window may exist from an earlier construction but must not be showing.
    EXPECT_TRUE(window->preview() == nullptr || !window->preview()->isVisible());
}

TEST_F(PreviewWindowTest, ExportAsHtmlAsksForAFolderAndWritesTheSite)
{
    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    // Cancelled first: the request shows the proposed folder, a "-html" name beside the fixture,
    // and nothing is left on disk.
    dialogs.fileAnswers = {std::nullopt};
    preview->exportAction()->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Export as HTML");
    EXPECT_EQ(dialogs.fileRequests[0].fileName, dir.file("fixture-html"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("fixture-html")));

    const std::string site = dir.file("site");
    dialogs.fileAnswers = {site};
    preview->exportAction()->trigger();
    EXPECT_TRUE(dialogs.messages().empty());
    for (const char *page : {"index.html", "style.css", "t-first.html", "t-second.html"})
        EXPECT_TRUE(std::filesystem::exists(site + "/" + page)) << page;
    dialogs.fileAnswers = {std::nullopt};
    preview->exportAction()->trigger();
    // The folder last exported to is proposed next time.
    EXPECT_EQ(dialogs.fileRequests.back().fileName, site) << "the folder is remembered";
}

// The folder the export proposes is there when the dialog shows it, as a
// folder dialog takes no other; a folder with files in it is written into
// only when the user says so.
TEST_F(PreviewWindowTest, TheExportMakesTheFolderItProposesAndAsksBeforeUsingAFullOne)
{
    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    const std::string proposed = dir.file("fixture-html");
    dialogs.fileAnswers = {proposed};
    preview->exportAction()->trigger();
    // Records whether the proposed folder existed when the dialog showed; it must be made first.
    ASSERT_EQ(dialogs.proposedNameExisted.size(), 1u);
    EXPECT_TRUE(dialogs.proposedNameExisted[0]);
    EXPECT_TRUE(std::filesystem::exists(proposed + "/index.html"));
    EXPECT_TRUE(dialogs.confirmations.empty()) << "an empty folder needs no question";

    const std::string full = dir.file("full");
    std::filesystem::create_directory(full);
    dir.write("full/mine.txt", "mine");
    dialogs.fileAnswers = {full};
    // Refused: nothing is written into the full folder.
    dialogs.confirmAnswers = {false};
    preview->exportAction()->trigger();
    ASSERT_EQ(dialogs.confirmations.size(), 1u);
    EXPECT_EQ(dialogs.confirmations[0].text.toStdString(),
              "The folder " + full +
                  " holds files. Write into it? Files of the same names are replaced; the others "
                  "are kept.");
    EXPECT_FALSE(std::filesystem::exists(full + "/index.html"));
    dialogs.fileAnswers = {full};
    // Accepted: the site is written and the foreign file is untouched.
    dialogs.confirmAnswers = {true};
    preview->exportAction()->trigger();
    EXPECT_TRUE(std::filesystem::exists(full + "/index.html"));
    EXPECT_EQ(readBytes(full + "/mine.txt"), "mine");
}

// Long titles end in "…" in the topic list, whose tooltip holds them whole.
TEST_F(PreviewWindowTest, LongTitlesAreElidedWithTheWholeTitleAsTooltip)
{
    // 120 characters, long enough to be cut off in the list.
    const std::string title(120, 'T');
    window->helpProject().RtfFile =
        dir.write("long.rtf", "{\\rtf1 #{\\footnote a}${\\footnote " + title + "} x}");
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->topicList()->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(preview->topicList()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    ASSERT_EQ(preview->topicList()->count(), 1);
    EXPECT_EQ(preview->topicList()->item(0)->toolTip().toStdString(), title);
}

// No viewer of the legacy help format is here: Help > Contents and F1 show
// the tool's own topic file in the preview, at the topic asked for; a
// project's help file shows the project's topic file.
TEST_F(PreviewWindowTest, HelpOpensTheTopicFileInThePreview)
{
    std::filesystem::copy_file(LARK_HELP_FILE, dir.file("Larkspindle.rtf"));
    // Points the application's help at a legacy .HLP name. The preview is expected to open the RTF
    // of the same base name beside it.
    setApplicationHelpFile(dir.folder() + "Larkspindle.HLP");

    window->Contents1->trigger();
    Tf_preview *preview = window->preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->fileName(), dir.file("Larkspindle.rtf"));
    EXPECT_EQ(shownTitle(preview), "Contents");

    // F1 on the main window shows the topic for that window.
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(shownTitle(preview), "The main window");

    // Once the project names a help file, Contents shows the project's topic file instead.
    window->helpProject().HelpFile = "box.hlp";
    window->helpProject().RtfFile = fixture;
    window->Contents1->trigger();
    EXPECT_EQ(preview->fileName(), fixture) << "the project's topic file";

    window->helpProject().HelpFile.clear();
    std::filesystem::remove(dir.file("Larkspindle.rtf"));
    // With no project help file and the tool's RTF removed, the open fails with a message naming
    // the expected RTF path.
    window->Contents1->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
              "Cannot find the help file \"" + dir.file("Larkspindle.rtf") + "\".");
    // Cleared so later tests see no application help file.
    setApplicationHelpFile({});
}

// The tool's own help checks clean and defines every topic that Help and F1
// ask for.
TEST(ToolHelp, ChecksCleanAndHoldsEveryContextAskedFor)
{
    const TopicDocument help = readTopicFile(LARK_HELP_FILE);
    // An empty warning text means the check found nothing.
    EXPECT_EQ(warningLines("Larkspindle.rtf", checkTopics(help)), "");
    // Each help context number the tool asks for must map to a defined topic.
    for (const int context : {0, 1, 3, 4, 5, 6})
        EXPECT_GE(findTopic(help, helpContextString(context)), 0) << context;
    EXPECT_GE(findTopic(help, "hlp_contents"), 0);
    EXPECT_GT(help.topics.size(), 15u);
}

TEST_F(PreviewWindowTest, ExportAsHtmlHelpAsksForAFolderThenCompilesAndChecks)
{
    // A compiler that makes nothing, named in the settings file.
    const std::string compiler = dir.write("fake-chmcmd", "#!/bin/sh\necho made nothing\n");
    // Adds execute permission; the script prints a line and writes no .chm file.
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    dir.write("Larkspindle.Ini", "[HELP COMPILER]\r\nHTML Help compiler=" + compiler + "\r\n");
    // Runs after the settings file is written; the export below depends on the compiler named
    // there.
    window->FormActivate();

    window->helpProject().RtfFile = fixture;
    Tf_preview *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->exportHtmlHelpAction()->text(), "Export as HTML &Help...");
    dialogs.fileAnswers = {std::nullopt};
    // Cancelled: the proposed folder is a "-htmlhelp" name beside the fixture, and no message
    // follows.
    preview->exportHtmlHelpAction()->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Export as HTML Help");
    EXPECT_EQ(dialogs.fileRequests[0].fileName, dir.file("fixture-htmlhelp"));
    EXPECT_TRUE(dialogs.messages().empty());

    const std::string folder = dir.file("chm");
    dialogs.fileAnswers = {folder};
    preview->exportHtmlHelpAction()->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Creation of Helpfile failed !");
    // The details name the missing .chm, then a blank line, then the compiler's output.
    EXPECT_EQ(dialogs.messages()[0].details.toStdString(),
              folder + "/fixture.chm: was not made\n\nmade nothing\n");
    // The project, contents, index and page files stay in the folder even though compiling failed.
    for (const char *name : {"fixture.hhp", "fixture.hhc", "fixture.hhk", "t-first.html"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

} // namespace
