#pragma once

#include <QDialog>

class BevelPanel;
class QLabel;
class QPushButton;
class TNimboURLLabel;

// The tool's About box. OK, Enter and Esc all close it with the OK result.
class Tf_about : public QDialog {
    Q_OBJECT

public:
    explicit Tf_about(QWidget *owner = nullptr);

    // The product's web page, shown and opened by NimboURLLabel1.
    static const char *const WebPage;

    QPushButton *OKButton;
    BevelPanel *Panel1;
    BevelPanel *p_about;
    QLabel *Image1;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *lab_copyright;
    QLabel *lab_contact;
    QLabel *Label1;
    QLabel *lab_tool;
    QLabel *lab_system;
    TNimboURLLabel *NimboURLLabel1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
