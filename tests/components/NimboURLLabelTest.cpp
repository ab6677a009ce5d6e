/*
 * Tests for TNimboURLLabel check its defaults, the 20-character limit on the About text, the
 * tooltip built from the address, and what a click does. The RecordedOpener fixture swaps the
 * label's URL opener for a lambda that records each address and window and returns a chosen
 * answer, then puts the earlier opener back in TearDown, so no browser is started. Plain TEST
 * cases leave the opener as it is. Only the last test calls openWithDesktop itself, and only with
 * an empty address.
 */
#include "components/NimboURLLabel.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded call to the opener: the address the label passed and the window it passed with it.
struct OpenRequest {
    QString url;
    QWidget *window;
};

// Records what would have been opened instead of starting a browser.
class RecordedOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setUrlOpener returns the opener it replaces. That opener is kept so TearDown can restore
        // it for later tests in the same process. The lambda captures this, so a test body that
        // changes answer changes what later clicks report.
        previous = TNimboURLLabel::setUrlOpener([this](const QString &url, QWidget *window) {
            requests.push_back({url, window});
            return answer;
        });
    }
    void TearDown() override { TNimboURLLabel::setUrlOpener(previous); }

    std::vector<OpenRequest> requests;
    // What the recorded opener reports back to the label. The click test sets it to false to check
    // that a failed open shows nothing.
    bool answer = true;
    TNimboURLLabel::UrlOpener previous;
};

} // namespace

TEST(NimboURLLabel, NewLabelIsABlueHandWithNoAddress)
{
    TNimboURLLabel label;
    EXPECT_TRUE(label.url().isEmpty());
    EXPECT_TRUE(label.toolTip().isEmpty());
    // The default text colour is checked as pure blue in the WindowText role.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.about(), QStringLiteral("Press ... to Display"));
    EXPECT_EQ(label.property("About").toString(), QStringLiteral("Press ... to Display"));
    // Only checks that a URL property is registered and readable; its value is the empty address
    // checked above.
    EXPECT_TRUE(label.property("URL").isValid());
}

TEST(NimboURLLabel, AboutKeepsTwentyCharacters)
{
    struct Case {
        const char *given;
        const char *kept;
    };
    // Cases sit on the limit: 20 characters are kept whole, 21 lose the last one, and a longer
    // note is cut to its first 20.
    const Case cases[] = {
        {"", ""},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", "12345678901234567890"},
        {"A note much longer than the field", "A note much longer t"},
    };
    TNimboURLLabel label;
    for (const Case &c : cases) {
        label.setAbout(QString::fromLatin1(c.given));
        EXPECT_EQ(label.about(), QString::fromLatin1(c.kept)) << c.given;
    }
}

TEST(NimboURLLabel, AddressBecomesTheToolTipUnlessEmpty)
{
    TNimboURLLabel label;
    label.setURL(QStringLiteral("https://one.example.org/"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Connect to https://one.example.org/"));
    label.setURL(QStringLiteral("www.example.org"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Connect to www.example.org"));
    label.setURL(QString());
    EXPECT_TRUE(label.url().isEmpty());
    // Clearing the address leaves the tooltip of the last non-empty address in place.
    EXPECT_EQ(label.toolTip(), QStringLiteral("Connect to www.example.org"));
}

TEST_F(RecordedOpener, ClickOpensTheAddressForTheLabelsWindow)
{
    QWidget window;
    auto *label = new TNimboURLLabel(&window);
    label->setText(QStringLiteral("The page"));
    // A 100 by 13 label makes (3,3) a point inside it and (3,40) a point below it.
    label->setGeometry(5, 5, 100, 13);
    label->setURL(QStringLiteral("https://two.example.org/"));

    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, QStringLiteral("https://two.example.org/"));
    // The window handed over is the label's parent window, not the label itself.
    EXPECT_EQ(requests[0].window, &window);

    // Neither another button nor a press dragged off the label opens anything.
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The release lands 27 pixels below the 13-pixel label, so the press counts as dragged off.
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 40));
    EXPECT_EQ(requests.size(), 1u);

    // An empty address is handed over as it stands; a failure shows nothing.
    answer = false;
    // With answer now false, an empty address still reaches the opener.
    label->setURL(QString());
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].url.isEmpty());
    // After the failed open, no modal dialog or popup is active.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(RecordedOpener, AnotherClickHandlerReplacesTheOpenOperation)
{
    TNimboURLLabel label;
    label.resize(100, 13);
    label.setURL(QStringLiteral("https://three.example.org/"));
    int own = 0;
    // Once an own click handler is set, a click runs it instead of the opener.
    label.setOnClick([&] { ++own; });
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(requests.empty());

    // An empty handler does not bring the open operation back: the click then opens nothing.
    label.setOnClick({});
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(requests.empty());

    // openURL still goes through the recorded opener with the stored address, even while clicks
    // open nothing.
    label.openURL();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, QStringLiteral("https://three.example.org/"));
}

TEST(NimboURLLabel, DesktopOpenerRefusesAnEmptyAddress)
{
    // An empty address gives false without any window being needed.
    EXPECT_FALSE(TNimboURLLabel::openWithDesktop(QString(), nullptr));
}
