/*
 * Builds the Options dialog in code at fixed pixel positions and moves values between its edits
 * and a HelpProject plus ToolSettings. The constructor creates the five tab pages in order, then
 * OK and Cancel. showFields fills the edits and takeFields reads them back. Each edit remembers
 * the exact bytes it was filled with, so a value whose local 8-bit conversion does not round-trip
 * comes back unchanged while its text is untouched. The browse buttons share one open dialog, and
 * F1 opens help at the context of the focused control.
 */
#include "settings/u_options.h"

#include "platform/CommandGuard.h"
#include "platform/HelpSystem.h"
#include "project/HelpProjectFields.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Caption and pattern alternate, separated by bars, so the five pairs give the five filter
// choices.
const char *const BrowseFilter = "Help files (*.hlp)|*.hlp|Rich text files (*.rtf)|*.rtf|"
                                 "Text Files (*.txt)|*.txt|Programs (*.exe)|*.exe|"
                                 "All files (*.*)|*.*";

// EditWidth leaves room for a browse button 21 wide after a gap of 4, so 8 + 380 + 4 + 21 = 413,
// the same as 8 + FullEditWidth. Edits without a button therefore end at the same place.
constexpr int EditWidth = 380;
constexpr int FullEditWidth = 405;
constexpr int EditHeight = 21;

void setHelpContext(QWidget *widget, int context)
{
    widget->setProperty("HelpContext", context);
}

QLabel *label(QWidget *parent, const char *text, int x, int y)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->move(x, y);
    // adjustSize fits the label to its text. The dialog's font is set before any page is built, so
    // the label is sized in that font.
    l->adjustSize();
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int width, int helpContext)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, width, EditHeight);
    if (helpContext)
        setHelpContext(e, helpContext);
    return e;
}

QGroupBox *groupBox(QWidget *parent, const char *name, const char *caption, int y, int height)
{
    auto *g = new QGroupBox(QString::fromLatin1(caption), parent);
    g->setObjectName(QString::fromLatin1(name));
    // Every group box starts at 8 and is 413 wide, the span of an edit with its browse button.
    g->setGeometry(8, y, FullEditWidth + 8, height);
    return g;
}

QLineEdit *projectEdit(const QWidget *dialog, const HelpProjectField &f)
{
    // The edit is looked up by the object name in the field table, so that name and the one given
    // to edit() must agree. findChild returns null when no child has the name.
    return dialog->findChild<QLineEdit *>(QString::fromLatin1(f.optionsEdit));
}

QWidget *page(QTabWidget *tabs, const char *name, const char *caption, int helpContext)
{
    // The page is made without a parent; addTab reparents it under the tab widget.
    auto *p = new QWidget;
    p->setObjectName(QString::fromLatin1(name));
    if (helpContext)
        setHelpContext(p, helpContext);
    tabs->addTab(p, QString::fromLatin1(caption));
    return p;
}

} // namespace

Tf_options::Tf_options(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      OpenDialog(FileDialogRequest::Open, QString::fromLatin1(BrowseFilter))
{
    setObjectName(QStringLiteral("f_options"));
    setWindowTitle(QStringLiteral("Options"));
    // The fixed size goes with the MSWindowsFixedSizeDialogHint flag, so the dialog stays at the
    // 450 by 335 of its layout.
    setFixedSize(450, 335);
    move(192, 107);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11); // 8 point on the 96 dpi screen the form was laid out for
    setFont(font);

    pc_options = new QTabWidget(this);
    pc_options->setObjectName(QStringLiteral("pc_options"));
    pc_options->setGeometry(8, 8, 434, 284);
    // All five tabs stay in view, as on the form they were designed for.
    pc_options->setUsesScrollButtons(false);
    pc_options->setElideMode(Qt::ElideNone);
    // On the tab bar alone: a style sheet on the tabs would keep the pages
    // from taking the dialog's font.
    pc_options->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    // Each call appends its tab, so this order is the tab order: general, windows, templates, RTF
    // templates, help compiler.
    createGeneralPage();
    createWindowsPage();
    createTemplatesPage();
    createRtfTemplatesPage();
    createHelpCompilerPage();
    pc_options->setCurrentIndex(0);

    btn_ok = new QPushButton(QStringLiteral("OK"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    // OK and Cancel sit 6 apart with Cancel's right edge on the tab widget's: 286 + 75 + 6 = 367,
    // and 367 + 75 = 442 = 8 + 434.
    btn_ok->setGeometry(286, 302, 75, 25);
    btn_ok->setAutoDefault(false);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Escape presses Cancel: QDialog rejects on Escape.
    btn_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_cancel->setGeometry(367, 302, 75, 25);
    btn_cancel->setAutoDefault(false);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connectGuarded(f1, &QShortcut::activated, this, &Tf_options::showHelp);
}

QPushButton *Tf_options::browseButton(QWidget *parent, const char *name, int x, int y, bool tabStop,
                                      void (Tf_options::*handler)())
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 21, EditHeight);
    b->setAutoDefault(false);
    // Only the two browse buttons on the general page are passed true. The others take focus from
    // a click but are left out of the Tab order.
    b->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    connectGuarded(b, &QPushButton::clicked, this, handler);
    return b;
}

void Tf_options::createGeneralPage()
{
    ts_general = page(pc_options, "ts_general", "Project General", 3);
    QWidget *p = ts_general;
    const int buttonX = 8 + EditWidth + 4;
    label(p, "Help file", 8, 8);
    e_helpfile = edit(p, "e_helpfile", 8, 24, EditWidth, 3);
    btn_helpfile =
        browseButton(p, "btn_helpfile", buttonX, 24, true, &Tf_options::btn_helpfileClick);
    label(p, "Help Title", 8, 52);
    e_helptitle = edit(p, "e_helptitle", 8, 68, FullEditWidth, 3);
    label(p, "RTF file", 8, 96);
    e_rtffile = edit(p, "e_rtffile", 8, 112, EditWidth, 3);
    btn_rtffile = browseButton(p, "btn_rtffile", buttonX, 112, true, &Tf_options::btn_rtffileClick);

    gb_copyright = groupBox(p, "gb_copyright", " Copyright Information ", 142, 108);
    label(gb_copyright, "Display this text in the Version dialog box:", 8, 20);
    e_copyright_display = edit(gb_copyright, "e_copyright_display", 8, 36, FullEditWidth - 16, 0);
    label(gb_copyright, "If users paste or print Help text, display:", 8, 62);
    e_copyright_print = edit(gb_copyright, "e_copyright_print", 8, 78, FullEditWidth - 16, 0);
}

void Tf_options::createWindowsPage()
{
    ts_windows = page(pc_options, "ts_windows", "Project Windows", 4);
    gb_mainwindow = groupBox(ts_windows, "gb_mainwindow", " Main window ", 8, 108);
    label(gb_mainwindow, "Title bar text", 8, 20);
    e_mainw_title = edit(gb_mainwindow, "e_mainw_title", 8, 36, FullEditWidth - 16, 4);
    label(gb_mainwindow, "Comment", 8, 62);
    e_mainw_comment = edit(gb_mainwindow, "e_mainw_comment", 8, 78, FullEditWidth - 16, 4);

    gb_propertywindow = groupBox(ts_windows, "gb_propertywindow", " Property window ", 124, 108);
    label(gb_propertywindow, "Title bar text", 8, 20);
    e_propw_title = edit(gb_propertywindow, "e_propw_title", 8, 36, FullEditWidth - 16, 4);
    label(gb_propertywindow, "Comment", 8, 62);
    e_propw_comment = edit(gb_propertywindow, "e_propw_comment", 8, 78, FullEditWidth - 16, 4);
}

void Tf_options::addPathRows(QWidget *parent, std::initializer_list<PathRow> rows, int helpContext,
                             bool labelBeside)
{
    // Three rows fit with the label above its edit; seven need it beside.
    int y = labelBeside ? 4 : 8;
    for (const PathRow &r : rows) {
        // Beside its edit, the label drops 3 to line up with the edit's text. Above its edit, the
        // edit goes 16 below the label.
        label(parent, r.caption, 8, labelBeside ? y + 3 : y);
        // In the beside layout the edit starts at 92 and is 84 narrower, so it still ends at 92 +
        // 296 = 388, where the button begins after its gap.
        const int editY = labelBeside ? y : y + 16;
        *r.edit = labelBeside ? edit(parent, r.editName, 92, editY, EditWidth - 84, helpContext)
                              : edit(parent, r.editName, 8, editY, EditWidth, helpContext);
        *r.button = browseButton(parent, r.buttonName, 8 + EditWidth + 4, editY, false, r.handler);
        // Seven rows beside start at 4, 38, ..., 208, and the last edit ends at 229. Three rows
        // above put their edits at 24, 68 and 112.
        y += labelBeside ? 34 : 44;
    }
}

void Tf_options::createTemplatesPage()
{
    ts_templates = page(pc_options, "ts_templates", "Templates", 5);
    addPathRows(ts_templates,
                {
                    {"Property Template", &e_templ_prop, "e_templ_prop", &btn_templ_prop,
                     "btn_templ_prop", &Tf_options::btn_templ_propClick},
                    {"Method Template", &e_templ_method, "e_templ_method", &btn_templ_method,
                     "btn_templ_method", &Tf_options::btn_templ_methodClick},
                    {"Description Template", &e_templ_desc, "e_templ_desc", &btn_templ_desc,
                     "btn_templ_desc", &Tf_options::btn_templ_descClick},
                },
                5, false);
}

void Tf_options::createRtfTemplatesPage()
{
    ts_rtf_templates = page(pc_options, "ts_rtf_templates", "RTF Templates", 6);
    addPathRows(ts_rtf_templates,
                {
                    {"Property List", &e_prop_list, "e_prop_list", &btn_prop_list, "btn_prop_list",
                     &Tf_options::btn_prop_listClick},
                    {"Property Page", &e_prop_page, "e_prop_page", &btn_prop_page, "btn_prop_page",
                     &Tf_options::btn_prop_pageClick},
                    {"Method List", &e_method_list, "e_method_list", &btn_method_list,
                     "btn_method_list", &Tf_options::btn_method_listClick},
                    {"Method Page", &e_method_page, "e_method_page", &btn_method_page,
                     "btn_method_page", &Tf_options::btn_method_pageClick},
                    {"Event List", &e_event_list, "e_event_list", &btn_event_list, "btn_event_list",
                     &Tf_options::btn_event_listClick},
                    {"Event Page", &e_event_page, "e_event_page", &btn_event_page, "btn_event_page",
                     &Tf_options::btn_event_pageClick},
                    {"Main Page", &e_main_page, "e_main_page", &Button1, "Button1",
                     &Tf_options::Button1Click},
                },
                6, true);
}

void Tf_options::createHelpCompilerPage()
{
    // The page gets context 0, so only its two edits (context 12) lead F1 to a topic. Focus on the
    // page itself finds none.
    ts_helpcompiler = page(pc_options, "ts_helpcompiler", "HelpCompiler", 0);
    label(ts_helpcompiler, "Help Compiler", 8, 8);
    e_helpcompiler = edit(ts_helpcompiler, "e_helpcompiler", 8, 24, EditWidth, 12);
    btn_helpcompiler = browseButton(ts_helpcompiler, "btn_helpcompiler", 8 + EditWidth + 4, 24,
                                    false, &Tf_options::btn_helpcompilerClick);
    label(ts_helpcompiler, "HTML Help compiler", 8, 56);
    e_htmlhelpcompiler = edit(ts_helpcompiler, "e_htmlhelpcompiler", 8, 72, EditWidth, 12);
    e_htmlhelpcompiler->setPlaceholderText(QStringLiteral("chmcmd from PATH"));
    btn_htmlhelpcompiler = browseButton(ts_helpcompiler, "btn_htmlhelpcompiler", 8 + EditWidth + 4,
                                        72, false, &Tf_options::btn_htmlhelpcompilerClick);
}

void Tf_options::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no default button: Enter presses the focused button
    // and does nothing in an edit. No button is auto-default either, since
    // Qt makes the first of those the default one.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which is masked off. Enter with Shift, Ctrl or Alt goes
    // on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tf_options::setText(QLineEdit *e, const std::string &bytes)
{
    // fromLocal8Bit need not map every byte sequence back to itself. The pair kept in m_shown lets
    // text() return the original bytes while the edit still shows this string.
    const QString shown = QString::fromLocal8Bit(bytes);
    e->setText(shown);
    m_shown[e] = {bytes, shown};
}

std::string Tf_options::text(const QLineEdit *e) const
{
    auto it = m_shown.find(e);
    // The stored bytes come back only while the shown text is unchanged. After an edit, or for an
    // edit never filled by setText, the current text is encoded with the local 8-bit codec.
    if (it != m_shown.end() && it->second.second == e->text())
        return it->second.first;
    return e->text().toLocal8Bit().toStdString();
}

void Tf_options::showFields(const HelpProject &project, const ToolSettings &settings)
{
    // Walking the field table puts each project field into the edit named by its optionsEdit.
    for (const HelpProjectField &f : helpProjectFields)
        setText(projectEdit(this, f), project.*f.field);
    setText(e_templ_prop, settings.PropertyTemplate);
    setText(e_templ_method, settings.MethodTemplate);
    setText(e_templ_desc, settings.DescriptionTemplate);
    setText(e_prop_list, settings.PropertyListRtf);
    setText(e_prop_page, settings.PropertyPageRtf);
    setText(e_method_list, settings.MethodListRtf);
    setText(e_method_page, settings.MethodPageRtf);
    setText(e_event_list, settings.EventListRtf);
    setText(e_event_page, settings.EventPageRtf);
    setText(e_main_page, settings.MainPageRtf);
    setText(e_helpcompiler, settings.HelpCompiler);
    setText(e_htmlhelpcompiler, settings.HtmlHelpCompiler);
}

void Tf_options::takeFields(HelpProject &project, ToolSettings &settings) const
{
    // Mirrors showFields field for field. Called after showFields with no typing in between, it
    // returns every value byte for byte.
    for (const HelpProjectField &f : helpProjectFields)
        project.*f.field = text(projectEdit(this, f));
    settings.PropertyTemplate = text(e_templ_prop);
    settings.MethodTemplate = text(e_templ_method);
    settings.DescriptionTemplate = text(e_templ_desc);
    settings.PropertyListRtf = text(e_prop_list);
    settings.PropertyPageRtf = text(e_prop_page);
    settings.MethodListRtf = text(e_method_list);
    settings.MethodPageRtf = text(e_method_page);
    settings.EventListRtf = text(e_event_list);
    settings.EventPageRtf = text(e_event_page);
    settings.MainPageRtf = text(e_main_page);
    settings.HelpCompiler = text(e_helpcompiler);
    settings.HtmlHelpCompiler = text(e_htmlhelpcompiler);
}

void Tf_options::browse(const char *title, int filterIndex, QLineEdit *target)
{
    OpenDialog.Title = QString::fromLatin1(title);
    // The one dialog object is reused, so every browse sets both the title and the filter index
    // again.
    OpenDialog.FilterIndex = filterIndex;
    if (OpenDialog.Execute(this)) {
        // Only a confirmed choice changes the edit. As in setText, the chosen name's bytes are
        // stored with the shown text, so text() returns them unconverted.
        target->setText(QString::fromLocal8Bit(OpenDialog.FileName));
        m_shown[target] = {OpenDialog.FileName, target->text()};
    }
}

void Tf_options::btn_helpfileClick()
{
    // Filter index 1 is help files, 2 RTF, 3 text files, 4 programs and 5 all files, counted
    // through the pairs in BrowseFilter.
    browse("Open Help file", 1, e_helpfile);
}
void Tf_options::btn_rtffileClick()
{
    browse("Open RTF file", 2, e_rtffile);
}
void Tf_options::btn_templ_propClick()
{
    browse("Open Property Template", 3, e_templ_prop);
}
void Tf_options::btn_templ_methodClick()
{
    browse("Open Method Template", 3, e_templ_method);
}
void Tf_options::btn_templ_descClick()
{
    browse("Open Description Template", 3, e_templ_desc);
}
void Tf_options::btn_prop_listClick()
{
    browse("Open Property List file", 3, e_prop_list);
}
void Tf_options::btn_prop_pageClick()
{
    browse("Open Property Page file", 3, e_prop_page);
}
void Tf_options::btn_method_listClick()
{
    browse("Open Method List file", 3, e_method_list);
}
void Tf_options::btn_method_pageClick()
{
    browse("Open Method Page file", 3, e_method_page);
}
void Tf_options::btn_event_listClick()
{
    browse("Open Event List file", 3, e_event_list);
}
void Tf_options::btn_event_pageClick()
{
    browse("Open Event Page file", 3, e_event_page);
}
void Tf_options::Button1Click()
{
    browse("Open Main Page file", 3, e_main_page);
}
void Tf_options::btn_helpcompilerClick()
{
    browse("Find Help Compiler", 4, e_helpcompiler);
}
// chmcmd has no extension: the dialog shows all files.
void Tf_options::btn_htmlhelpcompilerClick()
{
    browse("Find HTML Help Compiler", 5, e_htmlhelpcompiler);
}

void Tf_options::showHelp()
{
    // The context of the focused control, or of the nearest parent that has one.
    for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget()) {
        // toInt gives 0 when the property is absent, so such widgets are skipped and the walk goes
        // on to the parent.
        const int context = w->property("HelpContext").toInt();
        // The first positive context found wins. Reaching the dialog without one shows no help.
        if (context > 0) {
            helpSystem().jumpToContext(this, effectiveHelpFile(std::string()), context);
            return;
        }
    }
}
