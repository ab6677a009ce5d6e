/*
 * Tests the main window on an empty temporary folder, so only the built-in class TNimboCheckBox is
 * listed unless a test registers another. The tests cover the start state, the menus and tool bar,
 * the class list and its report, jumps to parent classes, how a failing command is shown, and
 * where help requests go. captions and rowOf turn actions and list lines into text and row numbers
 * for the checks.
 */
#include "app/u_main.h"
#include "support/Lists.h"
#include "support/RecordingHelpSystem.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "typeinfo/TypeReport.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A separator becomes "-", so the expected lists show where separators sit.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList result;
    for (QAction *a : actions)
        result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// Returns -1 when no line has exactly this text.
int rowOf(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Tf_main>(dir.folder());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tf_main> window;
};

TEST_F(MainWindowTest, StartsWithTheRegisteredClassAndAnEmptyReport)
{
    EXPECT_EQ(window->windowTitle(), "Caldwren");
    EXPECT_EQ(lines(window->lb_comps), QStringList{"TNimboCheckBox"});
    EXPECT_TRUE(window->lb_comps->selectedItems().isEmpty());
    EXPECT_EQ(window->lb_detail->count(), 0);
    EXPECT_EQ(window->CurrentClass, nullptr);
    EXPECT_EQ(window->helpProject().ProjectFile, "Untitled.hpj");
    EXPECT_TRUE(dialogs.messages().empty());
}

// The second half checks access keys. Within each of the three menus, the letter after the first &
// must differ from every other, compared in lower case. Options1 is a plain action with no menu.
TEST_F(MainWindowTest, MenuAndToolBarAreComplete)
{
    QMenuBar *bar = window->menuBar();
    EXPECT_EQ(captions(bar->actions()), (QStringList{"&File", "&Options", "&Generate", "&Help"}));
    EXPECT_EQ(captions(window->File1->actions()),
              (QStringList{"&New Help Project file", "Open Help &Project file", "-",
                           "Save Project file &as", "Import classes from Pascal &units...", "-",
                           "&Exit"}));
    EXPECT_EQ(captions(window->Generate1->actions()),
              (QStringList{"&RTF file", "&Project file", "-", "&Help File", "H&TML Help file",
                           "Pre&view topics"}));
    EXPECT_EQ(captions(window->Help1->actions()), (QStringList{"&Contents", "-", "&About"}));
    for (QMenu *menu : {window->File1, window->Generate1, window->Help1}) {
        QSet<QChar> keys;
        for (QAction *a : menu->actions()) {
            const qsizetype at = a->text().indexOf(QLatin1Char('&'));
            if (at < 0)
                continue;
            const QChar key = a->text().at(at + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << a->text().toStdString() << " shares its key";
            keys.insert(key);
        }
    }
    EXPECT_EQ(window->Options1->menu(), nullptr);

    QStringList names, hints;
    for (QAction *a : window->ToolBar1->actions()) {
        names << a->objectName();
        hints << a->toolTip();
        EXPECT_FALSE(a->icon().isNull());
    }
    EXPECT_EQ(names,
              (QStringList{"tb_exit", "tb_options", "tb_gen_rtf", "tb_gen_project", "tb_help"}));
    EXPECT_EQ(hints, (QStringList{"Exit", "Options", "Generate RTF file", "Generate Project file",
                                  "Help"}));
}

// The built-in report has 40 lines, from its type name down to Width: Integer. Calling
// lb_compsClick again still gives 40, so the report is cleared before it is built.
TEST_F(MainWindowTest, SelectingTheClassShowsItsReportAgainAndAgain)
{
    clickLine(window->lb_comps, 0);
    ASSERT_EQ(window->lb_detail->count(), 40);
    EXPECT_EQ(window->lb_detail->item(0)->text(), "Type Name: TNimboCheckBox");
    EXPECT_EQ(window->lb_detail->item(39)->text(), "Width: Integer");
    ASSERT_NE(window->CurrentClass, nullptr);
    EXPECT_EQ(window->CurrentClass->TypeName, "TNimboCheckBox");

    window->lb_compsClick();
    EXPECT_EQ(window->lb_detail->count(), 40) << "the report is rebuilt, not appended to";
}

// The report is emptied by hand before each click, so 40 lines afterwards show it was rebuilt.
// Neither the Ctrl click nor Ctrl+Space may clear the selection.
TEST_F(MainWindowTest, AClickOnTheSelectedClassRunsTheReportAgainAndKeepsItSelected)
{
    clickLine(window->lb_comps, 0);
    ASSERT_EQ(window->lb_detail->count(), 40);
    for (Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        window->lb_detail->clear();
        clickLine(window->lb_comps, 0, keys);
        EXPECT_EQ(window->lb_detail->count(), 40) << keys << ": the report is rebuilt";
        EXPECT_EQ(selectedRows(window->lb_comps), QList<int>{0}) << keys;
    }
    QTest::keyClick(window->lb_comps, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(window->lb_comps), QList<int>{0}) << "nor by Ctrl+Space";
}

// An unregistered parent, a property line and a heading all leave the title and the report
// unchanged.
TEST_F(MainWindowTest, ClickingALineThatNamesNoRegisteredClassChangesNothing)
{
    clickLine(window->lb_comps, 0);
    const QStringList before = lines(window->lb_detail);
    for (const char *text : {"TObject", "Caption: String", "=== Parent classes ==="}) {
        clickLine(window->lb_detail, rowOf(window->lb_detail, text));
        EXPECT_EQ(window->windowTitle(), "Caldwren") << text;
        EXPECT_EQ(lines(window->lb_detail), before) << text;
    }
}

// The derived class names its parent in lower case. The lookup ignores case, the title repeats the
// clicked text, and the report shows the registered name. CurrentClass and the current row stay on
// TFancyBox.
TEST_F(MainWindowTest, ClickingARegisteredParentShowsItsReport)
{
    ClassTypeInfo derived{"TFancyBox", TTypeKind::tkClass,
                          64,          {"tnimbocheckbox", "TCustomControl", "TObject"},
                          "fancybox",  {}};
    window->RegisterComponentClass(derived);
    clickLine(window->lb_comps, 1);
    ASSERT_EQ(window->lb_detail->item(0)->text(), "Type Name: TFancyBox");

    clickLine(window->lb_detail, rowOf(window->lb_detail, "tnimbocheckbox"));
    EXPECT_EQ(window->windowTitle(), "RTTI information for tnimbocheckbox");
    ASSERT_EQ(window->lb_detail->count(), 40);
    EXPECT_EQ(window->lb_detail->item(0)->text(), "Type Name: TNimboCheckBox");
    EXPECT_EQ(window->CurrentClass->TypeName, "TFancyBox") << "the selected class stays current";
    EXPECT_EQ(window->lb_comps->currentRow(), 1);
}

// A record kind is refused with an Error message, Invalid type information, and an emptied report.
// Selecting the built-in class afterwards works again.
TEST_F(MainWindowTest, AnErrorInACommandIsShownAndTheToolGoesOn)
{
    ClassTypeInfo record{"TPoint", TTypeKind::tkRecord, 8, {}, "Types", {}};
    window->RegisterComponentClass(record);
    clickLine(window->lb_comps, 0);
    clickLine(window->lb_comps, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Invalid type information");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageRequest::Error);
    EXPECT_EQ(window->lb_detail->count(), 0);

    clickLine(window->lb_comps, 0);
    EXPECT_EQ(window->lb_detail->count(), 40);
}

// Three jumps are recorded. Contents goes to the application help file at hlp_contents. After
// setHelpFile, the Help button uses the project's file. New Help Project file sets it back, so F1
// goes to the application file with context 1 instead of a topic.
TEST_F(MainWindowTest, HelpGoesToTheProjectsHelpFileWhileItIsSet)
{
    RecordingHelpSystem help;
    setApplicationHelpFile(dir.folder() + "Larkspindle.HLP");

    window->Contents1->trigger();
    window->setHelpFile("/projects/box.hlp");
    window->tb_help->trigger();
    window->NewHelpProjectfile1->trigger();
    QTest::keyClick(window.get(), Qt::Key_F1);

    ASSERT_EQ(help.jumps.size(), 3u);
    EXPECT_EQ(help.jumps[0].helpFile, dir.folder() + "Larkspindle.HLP");
    EXPECT_EQ(help.jumps[0].topic, "hlp_contents");
    EXPECT_EQ(help.jumps[1].helpFile, "/projects/box.hlp");
    EXPECT_EQ(help.jumps[1].topic, "hlp_contents");
    EXPECT_EQ(help.jumps[2].helpFile, dir.folder() + "Larkspindle.HLP");
    EXPECT_EQ(help.jumps[2].context, 1);
}

} // namespace
