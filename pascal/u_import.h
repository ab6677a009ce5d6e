#pragma once

#include "pascal/ImportFormSettings.h"
#include "pascal/PascalImport.h"
#include "settings/ToolSettings.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The form of File > "Import classes from Pascal units...": the units and
// folders to read, whether to write templates and method files, and the
// messages of the last import.
class Tf_import : public QDialog {
    Q_OBJECT

public:
    // folder is the tool's folder, with its trailing separator; settings are
    // the tool's, which an import may point at the written templates.
    Tf_import(QWidget *owner, const std::string &folder, ToolSettings &settings);

    // The classes the last import wrote, in order.
    const std::vector<std::string> &importedClasses() const { return m_imported; }

    QPlainTextEdit *ed_units = nullptr;
    QPlainTextEdit *ed_unitFolders = nullptr;
    QPlainTextEdit *ed_includeFolders = nullptr;
    QPlainTextEdit *ed_defines = nullptr;
    QCheckBox *cb_templates = nullptr;
    QLineEdit *ed_templateFolder = nullptr;
    QPushButton *bt_import = nullptr;
    QPushButton *bt_close = nullptr;
    QListWidget *lb_messages = nullptr;

private:
    void bt_importClick();
    void lb_messagesDoubleClick();
    void showFields(const pascal::ImportFormSettings &fields);
    pascal::ImportFormSettings takeFields() const;
    void offerTemplatePaths(const std::string &templateFolder);

    std::string m_folder;
    ToolSettings &m_settings;
    std::vector<pascal::ImportMessage> m_messages;
    std::vector<std::string> m_imported;
};
