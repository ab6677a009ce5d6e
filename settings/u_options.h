/*
 * Declares the Options dialog, which shows one HelpProject and one ToolSettings in line edits
 * spread over five tab pages and writes them back. showFields fills the edits before the dialog
 * runs, and takeFields reads them back. setText and text convert between the fields' std::string
 * bytes and the edits' QString; m_shown lets an edit that was left alone hand back the exact bytes
 * it was given. Path rows, each an edit with a browse button and its handler, are described by
 * PathRow and built by addPathRows.
 */
#pragma once

#include "platform/DialogSeam.h"
#include "project/HelpProject.h"
#include "settings/ToolSettings.h"

#include <QDialog>

#include <initializer_list>
#include <map>
#include <string>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The Options dialog: the help project fields and the tool's paths.
class Tf_options : public QDialog {
    Q_OBJECT

public:
    explicit Tf_options(QWidget *owner);

    // Fills every edit from the fields.
    void showFields(const HelpProject &project, const ToolSettings &settings);
    // Sets every field to its edit's text exactly as typed.
    void takeFields(HelpProject &project, ToolSettings &settings) const;

    QTabWidget *pc_options = nullptr;
    QWidget *ts_general = nullptr;
    QWidget *ts_windows = nullptr;
    QWidget *ts_templates = nullptr;
    QWidget *ts_rtf_templates = nullptr;
    QWidget *ts_helpcompiler = nullptr;

    // e_helpfile through e_propw_comment each show one HelpProject field; the template, RTF
    // template and compiler edits show ToolSettings paths.
    QLineEdit *e_helpfile = nullptr;
    QLineEdit *e_helptitle = nullptr;
    QLineEdit *e_rtffile = nullptr;
    QGroupBox *gb_copyright = nullptr;
    QLineEdit *e_copyright_display = nullptr;
    QLineEdit *e_copyright_print = nullptr;
    QGroupBox *gb_mainwindow = nullptr;
    QLineEdit *e_mainw_title = nullptr;
    QLineEdit *e_mainw_comment = nullptr;
    QGroupBox *gb_propertywindow = nullptr;
    QLineEdit *e_propw_title = nullptr;
    QLineEdit *e_propw_comment = nullptr;
    QLineEdit *e_templ_prop = nullptr;
    QLineEdit *e_templ_method = nullptr;
    QLineEdit *e_templ_desc = nullptr;
    QLineEdit *e_prop_list = nullptr;
    QLineEdit *e_prop_page = nullptr;
    QLineEdit *e_method_list = nullptr;
    QLineEdit *e_method_page = nullptr;
    QLineEdit *e_event_list = nullptr;
    QLineEdit *e_event_page = nullptr;
    QLineEdit *e_main_page = nullptr;
    QLineEdit *e_helpcompiler = nullptr;
    QLineEdit *e_htmlhelpcompiler = nullptr;

    QPushButton *btn_helpfile = nullptr;
    QPushButton *btn_rtffile = nullptr;
    QPushButton *btn_templ_prop = nullptr;
    QPushButton *btn_templ_method = nullptr;
    QPushButton *btn_templ_desc = nullptr;
    QPushButton *btn_prop_list = nullptr;
    QPushButton *btn_prop_page = nullptr;
    QPushButton *btn_method_list = nullptr;
    QPushButton *btn_method_page = nullptr;
    QPushButton *btn_event_list = nullptr;
    QPushButton *btn_event_page = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *btn_helpcompiler = nullptr;
    QPushButton *btn_htmlhelpcompiler = nullptr;

    // Neither button is the default, so Enter in an edit does nothing and Enter presses only a
    // focused button.
    QPushButton *btn_ok = nullptr;
    QPushButton *btn_cancel = nullptr;

    // One file dialog is shared by every browse button, so a browse starts from the file picked
    // last, even if it was picked in another row.
    TFileDialog OpenDialog;

    void btn_helpfileClick();
    void btn_rtffileClick();
    void btn_templ_propClick();
    void btn_templ_methodClick();
    void btn_templ_descClick();
    void btn_prop_listClick();
    void btn_prop_pageClick();
    void btn_method_listClick();
    void btn_method_pageClick();
    void btn_event_listClick();
    void btn_event_pageClick();
    void Button1Click();
    void btn_helpcompilerClick();
    void btn_htmlhelpcompilerClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createGeneralPage();
    void createWindowsPage();
    void createTemplatesPage();
    void createRtfTemplatesPage();
    void createHelpCompilerPage();
    // The edit and button members are passed by address so the row builder can store the widgets
    // it creates into them.
    struct PathRow {
        const char *caption;
        QLineEdit **edit;
        const char *editName;
        QPushButton **button;
        const char *buttonName;
        void (Tf_options::*handler)();
    };
    void addPathRows(QWidget *parent, std::initializer_list<PathRow> rows, int helpContext,
                     bool labelBeside);
    QPushButton *browseButton(QWidget *page, const char *name, int x, int y, bool tabStop,
                              void (Tf_options::*handler)());
    void browse(const char *title, int filterIndex, QLineEdit *edit);
    void showHelp();

    // Per the tests, an untouched edit hands back its recorded bytes, while an edit whose text
    // changed gives its text as typed.
    void setText(QLineEdit *edit, const std::string &bytes);
    std::string text(const QLineEdit *edit) const;

    // What each edit was given, so a field left alone keeps its exact bytes
    // even where the locale's codec cannot show them.
    std::map<const QLineEdit *, std::pair<std::string, QString>> m_shown;
};
