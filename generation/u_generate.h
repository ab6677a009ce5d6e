#pragma once

#include "generation/GenerationQuestions.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
struct GenerationTables;

// The Generate dialog: the properties and events to leave out, and which
// sections get entries.
class Tf_generate : public QDialog {
    Q_OBJECT

public:
    // Lists the names of the tables; OK hands the choice to write.
    Tf_generate(QWidget *owner, const GenerationTables &tables,
                GenerationQuestions::WriteChoice write);

    void FormCreate();
    void btn_okClick();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *lb_properties = nullptr;
    QListWidget *lb_events = nullptr;
    QLabel *Label3 = nullptr;
    QCheckBox *chk_properties = nullptr;
    QCheckBox *chk_methods = nullptr;
    QCheckBox *chk_events = nullptr;
    QPushButton *btn_ok = nullptr;
    QPushButton *btn_cancel = nullptr;

private:
    void showTables(const GenerationTables &tables);

    GenerationQuestions::WriteChoice m_write;
};
