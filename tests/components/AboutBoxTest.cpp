/*
 * Builds the two about dialogs, Tf_about and Tf_compabout, and checks their fixed sizes, widget
 * geometry, nesting, fonts, colours and texts against exact pixel values. It then drives them with
 * keys and clicks through QTest. showAndActivate opens a dialog and waits until it is the active
 * window, and press sends a key to whatever widget holds the focus, so each keystroke goes through
 * the dialog's own focus and default-button handling. countColour counts exact colour matches and
 * backs the picture checks, including the pictures from AboutPictures. The URL label's opener is
 * swapped for a recording lambda, so a click opens nothing outside the test.
 */
#include "components/AboutPictures.h"
#include "components/BevelPanel.h"
#include "components/NimboURLLabel.h"
#include "components/u_about.h"
#include "components/u_compabout.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void showAndActivate(QDialog &dialog)
{
    // open shows the dialog and returns at once, unlike exec, so the test can go on to send events
    // to it.
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    dialog.activateWindow();
    // A failed ASSERT returns only from this helper, so the caller carries on to its own checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Sends the key where the user's keystroke would go.
void press(QDialog &dialog, Qt::Key key)
{
    // Falls back to the dialog itself when no widget holds the focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

int countColour(const QImage &image, const QColor &colour)
{
    // Only exact matches count, so a blended pixel close to the colour is left out.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

TEST(AboutBox, FormAndFrames)
{
    Tf_about about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Morrowick"));
    // Equal minimum and maximum sizes fix the dialog at 294 by 264.
    EXPECT_EQ(about.minimumSize(), QSize(294, 264));
    EXPECT_EQ(about.maximumSize(), QSize(294, 264));

    EXPECT_EQ(about.OKButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(about.OKButton->geometry(), QRect(109, 229, 75, 25));
    EXPECT_TRUE(about.OKButton->isDefault());

    EXPECT_EQ(about.Panel1->geometry(), QRect(10, 9, 273, 207));
    EXPECT_EQ(about.Panel1->bevelInner(), BevelPanel::Raised);
    EXPECT_EQ(about.Panel1->bevelOuter(), BevelPanel::Lowered);

    EXPECT_EQ(about.p_about->parentWidget(), about.Panel1);
    EXPECT_EQ(about.p_about->geometry(), QRect(16, 16, 57, 57));
    EXPECT_EQ(about.p_about->bevelInner(), BevelPanel::Lowered);
    EXPECT_EQ(about.p_about->bevelOuter(), BevelPanel::NoBevel);
    EXPECT_EQ(about.p_about->color(), QColor(0, 128, 128));

    EXPECT_EQ(about.Image1->parentWidget(), about.p_about);
    EXPECT_EQ(about.Image1->geometry(), QRect(0, 0, 57, 57));
    // The 32 by 32 pixmap is stretched to fill the 57 by 57 label.
    EXPECT_TRUE(about.Image1->hasScaledContents());
    EXPECT_EQ(about.Image1->pixmap().size(), QSize(32, 32));
    // The teal shows around the page.
    const QImage picture = about.p_about->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // 57 * 4 is 228, more than the 224 pixels in a one-pixel ring round a 57 by 57 square, so the
    // teal must show beyond a bare outline.
    EXPECT_GT(countColour(picture, QColor(0, 128, 128)), 57 * 4);
}

TEST(AboutBox, LabelsTextsPlacesAndFonts)
{
    Tf_about about;
    struct Case {
        QLabel *label;
        const char *text; // nullptr: the text is ours to choose
        QPoint at;
        const char *family;
        int pixels;
        bool bold;
    };
    // Positions are relative to Panel1, since every label here is its child.
    const Case cases[] = {
        {about.ProductName, "Larkspindle", {92, 16}, "Times New Roman", 15, true},
        {about.Version, "Version 1.0.0", {92, 48}, "Times New Roman", 13, false},
        {about.lab_copyright, nullptr, {43, 84}, "Times New Roman", 13, false},
        {about.lab_contact, nullptr, {94, 100}, "Times New Roman", 13, false},
        {about.Label1, "Developed and tested with:", {8, 118}, "MS Sans Serif", 11, true},
        {about.lab_tool, nullptr, {13, 134}, "Times New Roman", 12, false},
        {about.lab_system,
         "Windows NT 4.0 (Build 1381:  Service Pack 3)",
         {13, 150},
         "Times New Roman",
         12,
         false},
    };
    for (const Case &c : cases) {
        // Names the failing label by its object name in any failure message.
        SCOPED_TRACE(c.label->objectName().toStdString());
        EXPECT_EQ(c.label->parentWidget(), about.Panel1);
        if (c.text)
            EXPECT_EQ(c.label->text(), QString::fromLatin1(c.text));
        else
            EXPECT_FALSE(c.label->text().trimmed().isEmpty());
        EXPECT_EQ(c.label->pos(), c.at);
        EXPECT_EQ(c.label->font().family(), QString::fromLatin1(c.family));
        EXPECT_EQ(c.label->font().pixelSize(), c.pixels);
        EXPECT_EQ(c.label->font().bold(), c.bold);
        // A label narrower than its size hint would clip its text.
        EXPECT_GE(c.label->width(), c.label->sizeHint().width()) << "sized to its text";
    }
    EXPECT_TRUE(about.lab_contact->text().contains(QStringLiteral("example.org")));
    for (QLabel *black : {about.ProductName, about.Version, about.lab_copyright, about.lab_contact})
        EXPECT_EQ(black->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    TNimboURLLabel *url = about.NimboURLLabel1;
    EXPECT_EQ(url->parentWidget(), about.Panel1);
    EXPECT_EQ(url->geometry(), QRect(29, 184, 215, 13));
    // The label shows the same address it opens, and the tooltip puts "Connect to " in front of
    // it.
    EXPECT_EQ(url->text(), QString::fromLatin1(Tf_about::WebPage));
    EXPECT_EQ(url->url(), QString::fromLatin1(Tf_about::WebPage));
    EXPECT_EQ(url->toolTip(),
              QStringLiteral("Connect to ") + QString::fromLatin1(Tf_about::WebPage));
    EXPECT_EQ(url->font().pixelSize(), 11);
    EXPECT_EQ(url->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// The layout places its texts by pixel for the fonts it names; on Linux the
// metric twins from fonts-liberation2 stand in for them.
TEST(AboutBox, TheNamedFamiliesAreShownInTheirTwinsAndEveryTextFitsThePanel)
{
    // Each named family is paired with the family expected to stand in for it where the named one
    // is not installed.
    const std::pair<const char *, const char *> twins[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    for (const auto &[family, twin] : twins) {
        ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(twin)))
            << twin << " missing: install fonts-liberation2";
        // Where the named family is installed there is nothing to compare; it is used as it is.
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(family))).family(),
                      QString::fromLatin1(twin));
        }
    }

    Tf_about about;
    // Inside both bevels of the panel.
    const int right = about.Panel1->width() - 2;
    // Only direct children of Panel1 are measured; widgets inside p_about are left out.
    for (QLabel *label : about.Panel1->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(label->objectName().toStdString());
        // The width comes from the text in the label's own font, not from the label's geometry, so
        // text that runs past the bevel fails even when the label is sized wider.
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(label->x() + width, right);
    }
}

TEST(AboutBox, EnterEscAndOkCloseWithTheOkResult)
{
    enum How { Enter, Return, Esc, OkClick };
    // A fresh dialog for each way, so one close leaves no state behind for the next.
    for (How how : {Enter, Return, Esc, OkClick}) {
        SCOPED_TRACE(how);
        Tf_about about;
        showAndActivate(about);
        ASSERT_TRUE(about.isVisible());
        switch (how) {
        case Enter:
            press(about, Qt::Key_Enter);
            break;
        case Return:
            press(about, Qt::Key_Return);
            break;
        case Esc:
            press(about, Qt::Key_Escape);
            break;
        case OkClick:
            QTest::mouseClick(about.OKButton, Qt::LeftButton);
            break;
        }
        EXPECT_FALSE(about.isVisible());
        // Esc also gives Accepted here, not Rejected.
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

TEST(AboutBox, ClickingTheAddressOpensIt)
{
    std::vector<std::pair<QString, QWidget *>> opened;
    // setUrlOpener returns the opener it replaces, which is put back at the end so later tests get
    // it again.
    auto previous = TNimboURLLabel::setUrlOpener([&](const QString &url, QWidget *window) {
        opened.emplace_back(url, window);
        return true;
    });
    {
        Tf_about about;
        showAndActivate(about);
        // (4, 4) lies inside the label's 13-pixel height.
        QTest::mouseClick(about.NimboURLLabel1, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, QString::fromLatin1(Tf_about::WebPage));
        EXPECT_EQ(opened[0].second, &about);
        EXPECT_TRUE(about.isVisible()) << "opening the page leaves the box open";
    }
    TNimboURLLabel::setUrlOpener(previous);
}

TEST(ComponentAboutBox, LayoutAndClosing)
{
    Tf_compabout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.minimumSize(), QSize(279, 180));
    EXPECT_EQ(about.maximumSize(), QSize(279, 180));
    EXPECT_EQ(about.p_comp->geometry(), QRect(3, 6, 272, 129));
    EXPECT_EQ(about.img_comp->geometry(), QRect(8, 8, 30, 30));
    EXPECT_EQ(about.img_comp->pixmap().size(), QSize(30, 30));
    EXPECT_EQ(about.lab_comp_name->pos(), QPoint(56, 22));
    EXPECT_TRUE(about.lab_comp_name->font().bold());
    EXPECT_EQ(about.lab_notice->pos(), QPoint(10, 72));
    EXPECT_EQ(about.NimboURLLabel1->pos(), QPoint(28, 96));
    EXPECT_EQ(about.NimboURLLabel1->url(), QString::fromLatin1(Tf_about::WebPage));
    EXPECT_EQ(about.btn_ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(about.btn_ok->pos(), QPoint(102, 144));
    for (QWidget *child :
         {static_cast<QWidget *>(about.img_comp), static_cast<QWidget *>(about.lab_comp_name),
          static_cast<QWidget *>(about.lab_notice), static_cast<QWidget *>(about.NimboURLLabel1)})
        EXPECT_EQ(child->parentWidget(), about.p_comp);

    // The name label must widen to fit the new text.
    about.setComponentName(QStringLiteral("TFileHistory"));
    EXPECT_EQ(about.lab_comp_name->text(), QStringLiteral("TFileHistory"));
    EXPECT_GE(about.lab_comp_name->width(), about.lab_comp_name->sizeHint().width());

    for (bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc);
        // The same dialog is reopened each round.
        showAndActivate(about);
        if (byEsc)
            press(about, Qt::Key_Escape);
        else
            QTest::mouseClick(about.btn_ok, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
        // Setting the result back to Rejected makes the next round's Accepted check prove a new
        // close, not the earlier result.
        about.setResult(QDialog::Rejected);
    }
}

TEST(AboutPictures, DrawnAtTheirSizes)
{
    // Converted to ARGB32 so that pixels whose alpha differs never match the opaque colours
    // counted.
    const QImage help = helpPagePicture().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(help.size(), QSize(32, 32));
    EXPECT_GT(countColour(help, QColor(0, 0, 255)), 20) << "the question mark";
    EXPECT_GT(countColour(help, QColor(255, 255, 255)), 100) << "the page";

    const QImage comp = componentAboutPicture().toImage();
    EXPECT_EQ(comp.size(), QSize(30, 30));
    EXPECT_GT(countColour(comp.convertToFormat(QImage::Format_ARGB32), QColor(0, 0, 0)), 10);
}
