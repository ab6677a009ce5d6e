#pragma once

#include <QLabel>
#include <QString>

#include <functional>

// A label that stands for a web address: hand cursor, blue text, the address
// as its tool tip, and a click asks the desktop to open the address.
class TNimboURLLabel : public QLabel {
    Q_OBJECT

    Q_PROPERTY(QString About READ about WRITE setAbout)
    Q_PROPERTY(QString URL READ url WRITE setURL)

public:
    // Opens an address for the window that asked; the answer is not looked at.
    using UrlOpener = std::function<bool(const QString &url, QWidget *parentWindow)>;
    using ClickHandler = std::function<void()>;

    static constexpr int AboutLength = 20;

    explicit TNimboURLLabel(QWidget *owner = nullptr);

    QString about() const { return m_about; }
    void setAbout(const QString &about); // keeps the first 20 characters

    QString url() const { return m_url; }
    // A non-empty address becomes the tool tip "Connect to <address>"; an
    // empty one leaves the tool tip as it was.
    void setURL(const QString &url);

    // The click handler; a new one replaces the open operation, an empty one
    // makes a click do nothing.
    ClickHandler onClick() const { return m_onClick; }
    void setOnClick(ClickHandler handler) { m_onClick = std::move(handler); }

    // Every label opens its address through this hook. Returns the hook it
    // replaces; an empty one restores the desktop's opener.
    static UrlOpener setUrlOpener(UrlOpener opener);
    static bool openWithDesktop(const QString &url, QWidget *parentWindow);

public slots:
    // The open operation: hands the address, as it stands, to the opener.
    void openURL();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_about;
    QString m_url;
    ClickHandler m_onClick;
    bool m_leftPressed = false;
};
