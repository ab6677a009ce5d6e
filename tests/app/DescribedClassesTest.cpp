// The desktop tool with classes described in the folder "classes" beside it.
#include "app/u_main.h"
#include "support/Lists.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Each test gets a new temporary folder holding an empty classes subfolder. The window is built
// only in openWindow, so every description written with describe is already on disk when the
// window is constructed.
class DescribedClasses : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(dir.file("classes")); }

    void describe(const std::string &fileName, const std::string &bytes)
    {
        dir.write("classes/" + fileName, bytes);
    }

    // The steps run in this order: construct, let queued events run, require that no message has
    // been shown yet, and only then show the window. The last processEvents lets whatever runs on
    // showing, such as the report of rejected files, happen before the test reads messages. An
    // ASSERT here returns only from this helper, not from the calling test.
    void openWindow()
    {
        window = std::make_unique<Tf_main>(dir.folder());
        QCoreApplication::processEvents();
        ASSERT_TRUE(dialogs.messages().empty()) << "nothing is told before the window appears";
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tf_main> window;
};

TEST_F(DescribedClasses, ReportsNavigateFromAChildToItsDescribedParent)
{
    describe("a_child.classinfo", "[Class]\r\nTypeName=TRoundGauge\r\nUnitName=Gauges.Round\r\n"
                                  "InstanceSize=80\r\nParents=TGauge, TGraphicControl, TObject\r\n"
                                  "[Properties]\r\nRadius=Integer, tkInteger\r\n");
    describe("b_parent.classinfo", "[Class]\r\nTypeName=TGauge\r\nUnitName=Gauges\r\n"
                                   "Parents=TGraphicControl, TObject\r\n");
    openWindow();
    EXPECT_TRUE(dialogs.messages().empty());
    // The built-in class comes first, then the described ones in the order of their file names,
    // a_child before b_parent.
    ASSERT_EQ(lines(window->lb_comps), (QStringList{"TNimboCheckBox", "TRoundGauge", "TGauge"}));

    clickLine(window->lb_comps, 1);
    EXPECT_EQ(lines(window->lb_detail),
              (QStringList{"Type Name: TRoundGauge", "Type Kind: tkClass", "Size: 80 bytes",
                           "Defined in: Gauges.Round.pas", "", "=== Parent classes ===", "TGauge",
                           "TGraphicControl", "TObject", "",
                           "=== Properties (1) ===", "Radius: Integer"}));

    // Row 6 is the first parent, TGauge, which follows the four header lines, the blank line and
    // the heading. It is a link because b_parent describes TGauge.
    clickLine(window->lb_detail, 6);
    EXPECT_EQ(window->windowTitle(), "RTTI information for TGauge");
    // TGauge gives no InstanceSize, so its size reads 0. It has no Properties section, so no
    // property heading follows.
    EXPECT_EQ(lines(window->lb_detail),
              (QStringList{"Type Name: TGauge", "Type Kind: tkClass", "Size: 0 bytes",
                           "Defined in: Gauges.pas", "",
                           "=== Parent classes ===", "TGraphicControl", "TObject"}));
    EXPECT_EQ(window->CurrentClass->TypeName, "TRoundGauge") << "the selected class stays current";
}

TEST_F(DescribedClasses, RejectedFilesAreToldOnceTheWindowHasAppeared)
{
    describe("good.classinfo", "[Class]\nTypeName=TGood\nUnitName=Good\n");
    describe("clash.classinfo", "[Class]\nTypeName=TNIMBOCHECKBOX\nUnitName=Box\n");
    describe("broken.classinfo", "[Class]\nTypeName=TBroken\nUnitName=Broken\n[Events]\n");
    describe("later.classinfo", "[Class]\nTypeName=TLater\nUnitName=Later\n");
    describe("notes.txt", "not read");
    openWindow();

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const QString folder = QString::fromStdString(dir.folder()) + "classes/";
    EXPECT_EQ(dialogs.messages()[0].text,
              "Some class descriptions were not loaded:\n" + folder +
                  "broken.classinfo: line 4: unknown section [Events]\n" + folder +
                  "clash.classinfo: line 2: class TNIMBOCHECKBOX is already known");
    EXPECT_EQ(lines(window->lb_comps), (QStringList{"TNimboCheckBox", "TGood", "TLater"}));

    // Hiding and showing the window again must not repeat the message.
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), 1u) << "told once";
}

} // namespace
