/*
 * Builds a component's About dialog in code. A bevelled panel holds a picture, the component's
 * name in bold, a notice and a link to Tf_about::WebPage, with an OK button below. Labels are
 * fixed by their top-left corner and sized to their text. setComponentName replaces the default
 * name after construction. OK and Esc both close the dialog through btn_okClick, which accepts.
 */
#include "components/u_compabout.h"

#include "components/AboutPictures.h"
#include "components/BevelPanel.h"
#include "components/NimboURLLabel.h"
#include "components/u_about.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

Tf_compabout::Tf_compabout(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("f_compabout"));
    setWindowTitle(QStringLiteral("About"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(279, 180);

    p_comp = new BevelPanel(this);
    p_comp->setObjectName(QStringLiteral("p_comp"));
    p_comp->setBevels(BevelPanel::Raised, BevelPanel::Lowered);
    p_comp->setGeometry(3, 6, 272, 129);

    img_comp = new QLabel(p_comp);
    img_comp->setObjectName(QStringLiteral("img_comp"));
    img_comp->setGeometry(8, 8, 30, 30);
    img_comp->setPixmap(componentAboutPicture());

    lab_comp_name = new QLabel(QStringLiteral("TNimboCheckBox"), p_comp);
    lab_comp_name->setObjectName(QStringLiteral("lab_comp_name"));
    // Copies the dialog font set above, so the name keeps that family and size and only gains
    // bold.
    QFont bold = font();
    bold.setBold(true);
    lab_comp_name->setFont(bold);
    lab_comp_name->move(56, 22);
    lab_comp_name->adjustSize();

    lab_notice = new QLabel(QStringLiteral("(C) The Larkspindle authors"), p_comp);
    lab_notice->setObjectName(QStringLiteral("lab_notice"));
    lab_notice->move(10, 72);
    lab_notice->adjustSize();

    NimboURLLabel1 = new TNimboURLLabel(p_comp);
    NimboURLLabel1->setObjectName(QStringLiteral("NimboURLLabel1"));
    NimboURLLabel1->setText(QString::fromLatin1(Tf_about::WebPage));
    NimboURLLabel1->setURL(QString::fromLatin1(Tf_about::WebPage));
    NimboURLLabel1->move(28, 96);
    // Sized after its text is set, so the link takes the width of its text, unlike the fixed
    // geometry used in the main About box.
    NimboURLLabel1->adjustSize();

    btn_ok = new QPushButton(QStringLiteral("OK"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setGeometry(102, 144, 75, 25);
    connect(btn_ok, &QPushButton::clicked, this, &Tf_compabout::btn_okClick);

    // Centres on the owner's screen, or on the primary screen when there is no owner.
    if (QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tf_compabout::setComponentName(const QString &name)
{
    lab_comp_name->setText(name);
    // The new name may be longer or shorter, so the label is resized around its fixed top-left
    // corner at (56, 22).
    lab_comp_name->adjustSize();
}

void Tf_compabout::btn_okClick()
{
    accept();
}

void Tf_compabout::keyPressEvent(QKeyEvent *event)
{
    // btn_ok is the cancel button: Esc presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The click goes through clicked to btn_okClick and then accept, so Esc closes with the OK
        // result.
        btn_ok->click();
        return;
    }
    // Every other key, and Esc with a modifier held, gets QDialog's default handling.
    QDialog::keyPressEvent(event);
}
