/*
 * Builds the About dialog in code. It is a fixed-size window with an OK button and a bevelled
 * panel; the panel holds a picture in a coloured inner panel, a column of labels at fixed pixel
 * positions, and a link label that shows and opens WebPage. Each text label comes from addLabel,
 * which fixes only its top-left corner and sizes it to its text. The dialog centres itself on a
 * screen once its size is known. Esc is routed to the OK button, so every way of closing ends in
 * accept.
 */
#include "components/u_about.h"

#include "components/AboutPictures.h"
#include "components/BevelPanel.h"
#include "components/NimboURLLabel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

const char *const Tf_about::WebPage = "https://larkspindle.example.org/";

namespace {

// Sizes the font in pixels rather than points, so the text keeps the same pixel height whatever
// the screen's dots per inch.
QFont pixelFont(const char *family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A label that sizes itself to its text, as the form designer leaves them.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                 const QFont &font, const QColor &color = QColor())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    // The default colour is invalid, so by default the label keeps the text colour it inherits;
    // only a given colour is written into its WindowText role.
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    label->move(left, top);
    // Runs after the text, font and position are set, so the label grows from (left, top) to
    // exactly fit its text.
    label->adjustSize();
    return label;
}

} // namespace

Tf_about::Tf_about(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("f_about"));
    setWindowTitle(QStringLiteral("About Morrowick"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Every child uses absolute geometry, so the dialog cannot be resized without the layout
    // breaking.
    setFixedSize(294, 264);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(109, 229, 75, 25);
    // As the default button, OK is pressed by Enter through QDialog's own key handling.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setBevels(BevelPanel::Raised, BevelPanel::Lowered);
    Panel1->setGeometry(10, 9, 273, 207);

    // Its geometry is relative to Panel1, so (16, 16) is measured from Panel1's corner and not the
    // dialog's.
    p_about = new BevelPanel(Panel1);
    p_about->setObjectName(QStringLiteral("p_about"));
    p_about->setBevels(BevelPanel::Lowered, BevelPanel::NoBevel);
    p_about->setColor(QColor(0, 128, 128));
    p_about->setGeometry(16, 16, 57, 57);

    Image1 = new QLabel(p_about);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 57, 57);
    // Stretches whatever picture is set to fill the 57 by 57 label.
    Image1->setScaledContents(true);
    Image1->setPixmap(helpPagePicture());

    const QColor black(0, 0, 0);
    // These four labels get an explicit black; Label1, lab_tool and lab_system pass no colour and
    // inherit theirs.
    ProductName = addLabel(Panel1, "ProductName", QStringLiteral("Larkspindle"), 92, 16,
                           pixelFont("Times New Roman", 15, true), black);
    Version = addLabel(Panel1, "Version", QStringLiteral("Version 1.0.0"), 92, 48,
                       pixelFont("Times New Roman", 13), black);
    lab_copyright = addLabel(Panel1, "lab_copyright", QStringLiteral("(C) The Larkspindle authors"),
                             43, 84, pixelFont("Times New Roman", 13), black);
    lab_contact = addLabel(Panel1, "lab_contact", QStringLiteral("larkspindle@example.org"), 94,
                           100, pixelFont("Times New Roman", 13), black);
    Label1 = addLabel(Panel1, "Label1", QStringLiteral("Developed and tested with:"), 8, 118,
                      pixelFont("MS Sans Serif", 11, true));
    lab_tool =
        addLabel(Panel1, "lab_tool", QStringLiteral("Qt " QT_VERSION_STR " and a C++20 compiler"),
                 13, 134, pixelFont("Times New Roman", 12));
    lab_system = addLabel(Panel1, "lab_system",
                          QStringLiteral("Windows NT 4.0 (Build 1381:  Service Pack 3)"), 13, 150,
                          pixelFont("Times New Roman", 12));

    NimboURLLabel1 = new TNimboURLLabel(Panel1);
    NimboURLLabel1->setObjectName(QStringLiteral("NimboURLLabel1"));
    NimboURLLabel1->setGeometry(29, 184, 215, 13);
    NimboURLLabel1->setFont(pixelFont("MS Sans Serif", 11));
    // The same string serves as the shown text and the address opened, so the two cannot drift
    // apart.
    NimboURLLabel1->setText(QString::fromLatin1(WebPage));
    NimboURLLabel1->setURL(QString::fromLatin1(WebPage));

    // Centred on the screen rather than over the owner.
    if (QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tf_about::keyPressEvent(QKeyEvent *event)
{
    // Esc presses the OK button: it is the cancel button as well.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, which is connected to accept, so Esc closes with the OK result
        // instead of QDialog's reject.
        OKButton->click();
        return;
    }
    // Every other key, and Esc with a modifier held, gets QDialog's default handling.
    QDialog::keyPressEvent(event);
}
