#pragma once

#include <QDialog>

class BevelPanel;
class QLabel;
class QPushButton;
class TNimboURLLabel;

// The About box of a component of the library. OK and Esc close it with the
// OK result.
class Tf_compabout : public QDialog {
    Q_OBJECT

public:
    explicit Tf_compabout(QWidget *owner = nullptr);

    // Shown in bold beside the picture.
    void setComponentName(const QString &name);

    BevelPanel *p_comp;
    QLabel *img_comp;
    QLabel *lab_comp_name;
    QLabel *lab_notice;
    TNimboURLLabel *NimboURLLabel1;
    QPushButton *btn_ok;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void btn_okClick();
};
