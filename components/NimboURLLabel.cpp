/*
 * A clickable address label. The constructor styles it and makes openURL the default click
 * handler. A left press followed by a left release inside the label runs the handler. openURL goes
 * through one opener shared by every label, which is openWithDesktop until setUrlOpener replaces
 * it.
 */
#include "components/NimboURLLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace {

TNimboURLLabel::UrlOpener &urlOpener()
{
    // A function-local static is set up on first use and shared by all labels.
    static TNimboURLLabel::UrlOpener opener = &TNimboURLLabel::openWithDesktop;
    return opener;
}

} // namespace

TNimboURLLabel::TNimboURLLabel(QWidget *owner) : QLabel(owner)
{
    // The default handler captures this; the label owns it, so the pointer lives as long as the
    // handler.
    m_onClick = [this] { openURL(); };
    setCursor(Qt::PointingHandCursor);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
    m_about = QStringLiteral("Press ... to Display");
}

void TNimboURLLabel::setAbout(const QString &about)
{
    // Longer text is cut to AboutLength characters: 25 characters become the first 20.
    m_about = about.left(AboutLength);
}

void TNimboURLLabel::setURL(const QString &url)
{
    m_url = url;
    if (!url.isEmpty())
        setToolTip(QStringLiteral("Connect to ") + url);
}

TNimboURLLabel::UrlOpener TNimboURLLabel::setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(urlOpener());
    // The old opener is moved out before the new one is stored. An empty opener falls back to
    // openWithDesktop, so the hook is never left empty.
    urlOpener() = opener ? std::move(opener) : UrlOpener(&TNimboURLLabel::openWithDesktop);
    return previous;
}

bool TNimboURLLabel::openWithDesktop(const QString &url, QWidget *)
{
    // Like the shell, take "www.example.org" or a plain path as well as a
    // full address. An empty text opens nothing.
    if (url.isEmpty())
        return false;
    // fromUserInput adds a scheme to a bare host name and turns a local path into a file URL.
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

void TNimboURLLabel::openURL()
{
    // Failure is deliberately silent.
    (void)urlOpener()(m_url, window());
}

void TNimboURLLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        event->accept(); // or the release would go to the parent
    }
}

void TNimboURLLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs both the press and the release of the left button on the label. A release
    // outside the rectangle cancels it, and so does one without a press seen first.
    const bool clicked = event->button() == Qt::LeftButton && m_leftPressed &&
                         rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    QLabel::mouseReleaseEvent(event);
    // The handler runs only after the base class has handled the release.
    if (clicked && m_onClick)
        m_onClick();
}
