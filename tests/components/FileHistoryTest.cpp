/*
 * Tests TFileHistory, a list of recent file names shown as a submenu of a File menu. The fixture
 * rebuilds the main window's File and Generate menus with the object names in OriginalFileMenu. It
 * gives the component the menu bar, the Open item to follow, the submenu title and a limit of 15.
 * AddFile, LoadHistory and BuildMenu rebuild the submenu and its optional separators, while
 * setHistory and setHisCount only change the stored values. layout, withBlock and shownEntries
 * turn the menu into string lists, and runDeferredDeletes carries out pending deletions so that
 * replaced menus and actions show as gone through QPointer.
 */
#include "components/FileHistory.h"

#include "support/HistoryCases.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The File menu's object names in order; N4 and N1 are its named separators.
const std::vector<std::string> OriginalFileMenu = {
    "NewHelpProjectfile1", "OpenHelpProjectfile1", "N4", "SaveProjectfileas1", "N1", "Exit1"};

// The main window's menu bar as far as the history needs it.
class FileHistoryTest : public ::testing::Test {
protected:
    FileHistoryTest()
    {
        m_file = m_bar.addMenu("&File");
        auto add = [this](const char *name, const char *text) {
            QAction *action = m_file->addAction(text);
            action->setObjectName(name);
            return action;
        };
        add("NewHelpProjectfile1", "&New Help Project file");
        m_open = add("OpenHelpProjectfile1", "Open Help &Project file");
        m_file->addSeparator()->setObjectName("N4");
        add("SaveProjectfileas1", "Save Project file &as");
        m_file->addSeparator()->setObjectName("N1");
        add("Exit1", "&Exit");
        m_bar.addMenu("&Generate")->addAction("&Help File")->setObjectName("HelpFile1");

        m_history = std::make_unique<TFileHistory>(&m_owner);
        m_history->setMenu(&m_bar);
        // The history block goes right after this item.
        m_history->setAfterMenuItem(m_open);
        m_history->setCaption("Reopen Help Project file");
        m_history->setHisCount(15);
    }

    // The File menu: separators we did not name read "-", the submenu
    // "[title]", every other item its object name.
    std::vector<std::string> layout() const
    {
        std::vector<std::string> items;
        for (QAction *action : m_file->actions()) {
            // Tested before the separator case, so the submenu's action always reads as its title.
            if (action->menu())
                items.push_back(
                    std::string("[").append(action->menu()->title().toStdString()).append("]"));
            else if (action->isSeparator() && action->objectName().isEmpty())
                items.push_back("-");
            else
                items.push_back(action->objectName().toStdString());
        }
        return items;
    }

    static std::vector<std::string> withBlock(std::vector<std::string> block)
    {
        std::vector<std::string> items = OriginalFileMenu;
        // Index 2 is just after the Open item, where the component places its block.
        items.insert(items.begin() + 2, block.begin(), block.end());
        return items;
    }

    QStringList shownEntries() const
    {
        QStringList texts;
        if (m_history->submenu()) {
            for (QAction *entry : m_history->submenu()->actions())
                texts << entry->text();
        }
        return texts;
    }

    // value returns nullptr for an index past the end instead of failing, but the submenu must
    // exist.
    QAction *entry(int k) const { return m_history->submenu()->actions().value(k); }

    static void runDeferredDeletes()
    {
        // Carries out only the deletions posted by deleteLater and leaves other queued events
        // alone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempDir m_dir;
    QMenuBar m_bar;
    QMenu *m_file = nullptr;
    QAction *m_open = nullptr;
    QObject m_owner;
    // Declared after m_owner, so it is destroyed first and the owner never deletes the component a
    // second time.
    std::unique_ptr<TFileHistory> m_history;
};

} // namespace

TEST_F(FileHistoryTest, StartsEmptyWithoutSubmenu)
{
    TFileHistory fresh(&m_owner);
    EXPECT_TRUE(fresh.History().empty());
    EXPECT_EQ(fresh.HisCount(), 0);
    EXPECT_EQ(fresh.SubmenuIndex(), -1);
    // Both break flags start off.
    EXPECT_FALSE(fresh.BreakAfter() || fresh.BreakBefore());
    EXPECT_TRUE(fresh.Caption().isEmpty());
    EXPECT_TRUE(fresh.Selected().empty());
    EXPECT_EQ(fresh.parent(), &m_owner);
}

// The list's rules are HistoryList's own; here they show in the menu.
TEST_F(FileHistoryTest, AddFileKeepsTheListByItsRules)
{
    for (const AddFileCase &c : addFileCases()) {
        SCOPED_TRACE(c.what);
        m_history->setHistory(c.before);
        m_history->setHisCount(c.hisCount);
        for (const std::string &name : c.added)
            m_history->AddFile(name);
        EXPECT_EQ(m_history->History(), c.after);

        // Each entry reads as its index counted from 0, two spaces, then the name, so the second
        // entry is "1  name".
        QStringList expected;
        for (std::size_t k = 0; k < c.after.size(); ++k)
            expected << QString::fromLocal8Bit(std::to_string(k) + "  " + c.after[k]);
        // An emptied list removes the submenu entirely and the File menu is back to the original.
        if (c.after.empty()) {
            EXPECT_EQ(m_history->submenu(), nullptr);
            EXPECT_EQ(m_history->SubmenuIndex(), -1);
            EXPECT_EQ(layout(), OriginalFileMenu);
        } else if (c.after != c.before) {
            EXPECT_EQ(shownEntries(), expected);
            EXPECT_EQ(m_history->SubmenuIndex(), 2);
        }
    }
}

TEST_F(FileHistoryTest, ADuplicateLeavesTheMenuAlone)
{
    m_history->AddFile("C:\\one.hpj");
    QPointer<QMenu> before = m_history->submenu();
    // This differs from the first name only in case and counts as a duplicate, so the submenu is
    // the same object even after deferred deletes run.
    m_history->AddFile("c:\\ONE.HPJ");
    runDeferredDeletes();
    EXPECT_EQ(m_history->submenu(), before.data());
    EXPECT_NE(before, nullptr);
}

TEST_F(FileHistoryTest, WritingHistoryOrHisCountDoesNotRebuild)
{
    m_history->AddFile("C:\\one.hpj");
    m_history->AddFile("C:\\two.hpj");
    m_history->setHistory({"C:\\other.hpj"});
    // The menu still shows the entries from the last rebuild, not the list just set.
    EXPECT_EQ(shownEntries(), (QStringList{"0  C:\\one.hpj", "1  C:\\two.hpj"}));

    m_history->setHistory({"a", "b", "c"});
    // A smaller limit does not cut the list at once. The next AddFile appends d and drops only the
    // oldest, a, which leaves three entries above a limit of one.
    m_history->setHisCount(1);
    EXPECT_EQ(m_history->History().size(), 3u);
    m_history->AddFile("d");
    EXPECT_EQ(m_history->History(), (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(FileHistoryTest, TheSubmenuFollowsTheOpenCommand)
{
    m_history->AddFile("C:\\one.hpj");
    EXPECT_EQ(layout(), withBlock({"[Reopen Help Project file]"}));
    EXPECT_EQ(m_history->SubmenuIndex(), 2);
    EXPECT_EQ(m_history->FindMenuIndex(m_open), 2);
    // The submenu goes into File, so the bar still has just File and Generate.
    EXPECT_EQ(m_bar.actions().size(), 2) << "nothing added to the menu bar itself";
}

TEST_F(FileHistoryTest, RebuildsKeepOneSeparatorOnEachSide)
{
    m_history->setBreakBefore(true);
    m_history->setBreakAfter(true);
    for (const char *name : {"a.hpj", "b.hpj", "c.hpj"})
        m_history->AddFile(name);
    // With both flags set, the leading separator takes index 2 and pushes the submenu to 3.
    EXPECT_EQ(layout(), withBlock({"-", "[Reopen Help Project file]", "-"}));
    EXPECT_EQ(m_history->SubmenuIndex(), 3);

    auto path = m_dir.write("history.his", "x.hpj\r\ny.hpj\r\n");
    m_history->LoadHistory(path);
    // Each load rebuilds and first removes the old separators, so there is still one on each side.
    m_history->LoadHistory(path);
    EXPECT_EQ(layout(), withBlock({"-", "[Reopen Help Project file]", "-"}));

    // A separator from an earlier build goes even when the flag is now off.
    m_history->setBreakBefore(false);
    m_history->AddFile("d.hpj");
    EXPECT_EQ(layout(), withBlock({"[Reopen Help Project file]", "-"}));
    EXPECT_EQ(m_history->SubmenuIndex(), 2);
    m_history->setBreakAfter(false);
    m_history->setBreakBefore(true);
    m_history->AddFile("e.hpj");
    EXPECT_EQ(layout(), withBlock({"-", "[Reopen Help Project file]"}));

    // An empty history file empties the list, and the whole block goes with it.
    m_history->LoadHistory(m_dir.write("empty.his", ""));
    EXPECT_EQ(layout(), OriginalFileMenu);
    EXPECT_EQ(m_history->SubmenuIndex(), -1);

    runDeferredDeletes();
    EXPECT_TRUE(m_history->children().isEmpty()) << "old separators are destroyed";
    EXPECT_TRUE(m_file->findChildren<QMenu *>().isEmpty()) << "old submenus are destroyed";
}

TEST_F(FileHistoryTest, WithoutAPlaceForTheSubmenu)
{
    // An item that is not in the File menu: the block goes to its end.
    QAction stranger("elsewhere");
    stranger.setObjectName("NotThere1");
    m_history->setAfterMenuItem(&stranger);
    m_history->setBreakBefore(true);
    m_history->AddFile("a.hpj");
    std::vector<std::string> appended = OriginalFileMenu;
    // Six original items, then the separator at index 6 and the submenu at 7.
    appended.insert(appended.end(), {"-", "[Reopen Help Project file]"});
    EXPECT_EQ(layout(), appended);
    EXPECT_EQ(m_history->SubmenuIndex(), 7);

    // No menu bar at all: the list is kept, nothing is shown.
    m_history->setMenu(nullptr);
    m_history->AddFile("b.hpj");
    EXPECT_EQ(m_history->History(), (std::vector<std::string>{"a.hpj", "b.hpj"}));
    EXPECT_EQ(m_history->SubmenuIndex(), -1);
    EXPECT_EQ(m_history->submenu(), nullptr);
    EXPECT_EQ(m_history->FindMenuIndex(m_open), -1);

    // A menu bar with no File menu gives no place either, and nothing is added to it.
    QMenuBar bare;
    m_history->setMenu(&bare);
    m_history->AddFile("c.hpj");
    EXPECT_EQ(m_history->SubmenuIndex(), -1);
    EXPECT_TRUE(bare.actions().isEmpty());
}

TEST_F(FileHistoryTest, ChoosingAnEntrySetsSelectedAndTellsTheOwner)
{
    struct Case {
        std::string line;
        QString shown;
        std::string selected;
    };
    // An ampersand is doubled in the shown text so the menu does not read it as a shortcut marker,
    // yet Selected keeps the single one. Padding shows as read but is trimmed from Selected, and
    // an empty line still gets the entry "0  ".
    const Case cases[] = {
        {"", "0  ", ""},
        {"C:\\My Help Projects\\check box.hpj", "1  C:\\My Help Projects\\check box.hpj",
         "C:\\My Help Projects\\check box.hpj"},
        {"C:\\R&D\\a&b.hpj", "2  C:\\R&&D\\a&&b.hpj", "C:\\R&D\\a&b.hpj"},
        {" padded.hpj ", "3   padded.hpj ", "padded.hpj"},
        {"C:\\\xe9t\xe9.hpj", QString::fromLocal8Bit("4  C:\\\xe9t\xe9.hpj"), "C:\\\xe9t\xe9.hpj"},
    };
    std::string file;
    for (const Case &c : cases)
        file += c.line + "\r\n";
    m_history->LoadHistory(m_dir.write("history.his", file));

    std::vector<TFileHistory *> senders;
    m_history->setOnItemClick([&senders](TFileHistory *sender) { senders.push_back(sender); });
    QSignalSpy spy(m_history.get(), &TFileHistory::itemClick);

    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(entry(k), nullptr);
        EXPECT_EQ(entry(k)->text(), cases[k].shown);
        entry(k)->trigger();
        EXPECT_EQ(m_history->Selected(), cases[k].selected);
    }
    // The callback gets the component as its sender on every trigger, and the signal fires once
    // per trigger as well.
    EXPECT_EQ(senders, std::vector<TFileHistory *>(std::size(cases), m_history.get()));
    EXPECT_EQ(spy.count(), static_cast<int>(std::size(cases)));
}

TEST_F(FileHistoryTest, TheClickHandlerMayRebuildTheMenu)
{
    // The owner reopens the chosen file, which adds its trimmed name: a new
    // entry, so the menu is rebuilt while the old entry's handler runs.
    m_history->setHistory({"C:\\a.hpj", " C:\\b.hpj "});
    // setHistory alone does not rebuild, so BuildMenu is called to show the two entries.
    m_history->BuildMenu();
    int calls = 0;
    m_history->setOnItemClick([&calls](TFileHistory *sender) {
        ++calls;
        // The selected name is the trimmed C:\b.hpj, which is new to the list, so AddFile rebuilds
        // the menu from inside the triggered entry's handler.
        sender->AddFile(sender->Selected());
    });

    QPointer<QAction> chosen = entry(1);
    QPointer<QMenu> oldMenu = m_history->submenu();
    chosen->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_history->History(),
              (std::vector<std::string>{"C:\\a.hpj", " C:\\b.hpj ", "C:\\b.hpj"}));
    EXPECT_EQ(shownEntries(), (QStringList{"0  C:\\a.hpj", "1   C:\\b.hpj ", "2  C:\\b.hpj"}));
    EXPECT_EQ(layout(), withBlock({"[Reopen Help Project file]"}));

    runDeferredDeletes();
    // The old entry and submenu outlive the handler and go only once deferred deletes run, so
    // neither is destroyed while its own handler runs.
    EXPECT_TRUE(chosen.isNull());
    EXPECT_TRUE(oldMenu.isNull());

    // Through the menu itself, as the user does it.
    m_file->popup(QPoint(0, 0));
    QMenu *submenu = m_history->submenu();
    submenu->popup(QPoint(200, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
    QPointer<QAction> last = entry(2);
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(last).center());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m_history->Selected(), "C:\\b.hpj");
    runDeferredDeletes();
    QCoreApplication::processEvents();
    // C:\b.hpj is already in the list, so this AddFile adds nothing and the list stays at three.
    EXPECT_EQ(m_history->History().size(), 3u);
}

TEST_F(FileHistoryTest, DestroyingTheComponentTakesItsItemsAlong)
{
    m_history->setBreakBefore(true);
    m_history->setBreakAfter(true);
    m_history->AddFile("a.hpj");
    ASSERT_NE(layout(), OriginalFileMenu);
    // Deleting the component takes its submenu and separators out of the File menu with it.
    m_history.reset();
    EXPECT_EQ(layout(), OriginalFileMenu);
    EXPECT_TRUE(m_file->findChildren<QMenu *>().isEmpty());
}

TEST_F(FileHistoryTest, AHistoryFileThatCannotBeOpenedIsPassedOver)
{
    m_history->AddFile("C:\\kept.hpj");
    QPointer<QMenu> before = m_history->submenu();
    // A folder with the history file's name cannot be read as a file.
    std::filesystem::create_directory(m_dir.file("folder.his"));
    // A pipe without a writer must not hold the tool at its start.
    for (const std::string &path :
         {m_dir.file("missing.his"), m_dir.file("folder.his"), m_dir.file("no/such.his"),
          makePipe(m_dir, "pipe.his"), std::string("/dev/zero"), std::string("/dev/null")}) {
        m_history->LoadHistory(path);
        EXPECT_EQ(m_history->History(), std::vector<std::string>{"C:\\kept.hpj"}) << path;
    }
    runDeferredDeletes();
    // No rebuild took place, so the submenu is the same object after deferred deletes run.
    EXPECT_EQ(m_history->submenu(), before.data());
}
