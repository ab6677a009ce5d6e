/*
 * Builds the main window and carries out every command of the tool. The constructor builds the
 * toolbar, the two lists in a splitter, the menu and then the file history, which hooks in after a
 * menu item and so must come last. FormCreate then fills m_registry from the classes folder and
 * adds one lb_comps line per class, each holding a pointer into the registry. A click on lb_comps
 * sets CurrentClass and writes its type report into lb_detail. The generation, project and help
 * commands then work from CurrentClass, m_project, m_settings and m_tables. Every handler is
 * connected through connectGuarded, runGuarded or guarded.
 */
#include "app/u_main.h"

#include "app/Glyphs.h"
#include "components/BuiltInClasses.h"
#include "components/FileHistory.h"
#include "components/u_about.h"
#include "generation/GenerationDialogs.h"
#include "generation/GenerationRun.h"
#include "htmlhelp/HtmlHelpOutcomeBox.h"
#include "pascal/u_import.h"
#include "platform/AsciiText.h"
#include "platform/CommandGuard.h"
#include "platform/HelpSystem.h"
#include "platform/ListBox.h"
#include "project/CompilerRun.h"
#include "project/HelpProjectFields.h"
#include "project/HelpProjectFile.h"
#include "settings/Settings.h"
#include "settings/u_options.h"
#include "topics/TopicReader.h"
#include "topics/u_preview.h"
#include "typeinfo/TypeReport.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

namespace {

// The filters are "description|pattern" pairs, and their order matters. Counting the pairs from 1,
// the FilterIndex values set later (2 when opening a project, 3 when saving one) both land on the
// *.hpj pair.
const char *const OpenDialogFilter =
    "Text Files (*.txt)|*.txt|Help Project Files (*.hpj)|*.hpj|All Files (*.*)|*.*";
const char *const RtfOpenDialogFilter = "Rich text files (*.rtf)|*.rtf|All files|*.*";
const char *const SaveDialogFilter = "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|"
                                     "Help Project Files (*.hpj)|*.hpj|All Files (*.*)|*.*";

// The same context number serves as the window's HelpContext property and as the F1 jump target.
constexpr int MainWindowHelpContext = 1;

// The classes that a list line stands for.
const ClassTypeInfo *classOf(const QListWidgetItem *item)
{
    // The line holds a const void pointer to a ClassTypeInfo owned by m_registry. It is valid only
    // while that registry is alive, which is why reloadClasses clears the lists before replacing
    // it.
    return static_cast<const ClassTypeInfo *>(item->data(Qt::UserRole).value<const void *>());
}

} // namespace

// m_forms is given FormActivate as its callback; per the comment in tb_optionsClick, it runs as a
// modal form closes and reloads the settings.
Tf_main::Tf_main(std::string folder, QWidget *parent)
    : QMainWindow(parent),
      OpenDialog1(FileDialogRequest::Open, QString::fromLatin1(OpenDialogFilter)),
      SaveDialog1(FileDialogRequest::Save, QString::fromLatin1(SaveDialogFilter)),
      m_folder(std::move(folder)), m_forms([this] { FormActivate(); }),
      m_registry(builtInClasses()),
      m_openRtfDialog(FileDialogRequest::Open, QString::fromLatin1(RtfOpenDialogFilter))
{
    setObjectName(QStringLiteral("f_main"));
    setWindowTitle(QStringLiteral("Caldwren"));
    setGeometry(192, 107, 544, 375);
    setBackgroundRole(QPalette::Button);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setProperty("HelpContext", MainWindowHelpContext);

    OpenDialog1.Title = QStringLiteral("Open Method File");
    SaveDialog1.OverwritePrompt = true;
    m_openRtfDialog.Title = QStringLiteral("Open RTF file");

    // createFileHistory attaches after OpenHelpProjectfile1, so it must follow createMenu.
    createToolBar();
    createLists();
    createMenu();
    createFileHistory();

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connectGuarded(f1, &QShortcut::activated, this, [this] {
        // The help file is passed through effectiveHelpFile, starting from the help project's
        // HelpFile.
        helpSystem().jumpToContext(this, effectiveHelpFile(HelpFile()), MainWindowHelpContext);
    });
    setTopicFileViewer(
        [this](QWidget *, const std::string &helpFile, const std::string &contextString) {
            // The viewer callback captures this, which is why the destructor clears it again.
            runGuarded(this, [&] { showHelpTopics(helpFile, contextString); });
        });

    // FormCreate needs lb_comps and fh_project, so it runs only after every create step above.
    runGuarded(this, [this] { FormCreate(); });
}

Tf_main::~Tf_main()
{
    setTopicFileViewer({});
}

QAction *Tf_main::addCommand(QMenu *menu, const char *name, const QString &caption,
                             void (Tf_main::*handler)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // With a null handler the action is added but not connected.
    if (handler)
        connectGuarded(action, &QAction::triggered, this, handler);
    return action;
}

void Tf_main::createMenu()
{
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    NewHelpProjectfile1 =
        addCommand(File1, "NewHelpProjectfile1", QStringLiteral("&New Help Project file"),
                   &Tf_main::NewHelpProjectfile1Click);
    OpenHelpProjectfile1 =
        addCommand(File1, "OpenHelpProjectfile1", QStringLiteral("Open Help &Project file"),
                   &Tf_main::OpenHelpProjectfile1Click);
    OpenHelpProjectfile1->setIcon(glyphIcon(Glyph::OpenProject));
    N4 = File1->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    SaveProjectfileas1 =
        addCommand(File1, "SaveProjectfileas1", QStringLiteral("Save Project file &as"),
                   &Tf_main::tb_gen_projectClick);
    Importclasses1 =
        addCommand(File1, "Importclasses1", QStringLiteral("Import classes from Pascal &units..."),
                   &Tf_main::Importclasses1Click);
    N1 = File1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Exit1 = addCommand(File1, "Exit1", QStringLiteral("&Exit"), &Tf_main::tb_exitClick);
    Exit1->setIcon(glyphIcon(Glyph::Exit));

    Options1 = MainMenu1->addAction(QStringLiteral("&Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    connectGuarded(Options1, &QAction::triggered, this, &Tf_main::tb_optionsClick);

    Generate1 = MainMenu1->addMenu(QStringLiteral("&Generate"));
    Generate1->setObjectName(QStringLiteral("Generate1"));
    rtfFile1 =
        addCommand(Generate1, "rtfFile1", QStringLiteral("&RTF file"), &Tf_main::tb_gen_rtfClick);
    rtfFile1->setIcon(glyphIcon(Glyph::RtfFile));
    // Left without a command of its own; it runs the command of the toolbar
    // button that shows the same glyph.
    Projectfile1 = addCommand(Generate1, "Projectfile1", QStringLiteral("&Project file"),
                              &Tf_main::tb_gen_projectClick);
    Projectfile1->setIcon(glyphIcon(Glyph::ProjectFile));
    N3 = Generate1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    HelpFile1 =
        addCommand(Generate1, "HelpFile1", QStringLiteral("&Help File"), &Tf_main::HelpFile1Click);
    HtmlHelpFile1 = addCommand(Generate1, "HtmlHelpFile1", QStringLiteral("H&TML Help file"),
                               &Tf_main::HtmlHelpFile1Click);
    Previewtopics1 = addCommand(Generate1, "Previewtopics1", QStringLiteral("Pre&view topics"),
                                &Tf_main::Previewtopics1Click);

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Contents1 =
        addCommand(Help1, "Contents1", QStringLiteral("&Contents"), &Tf_main::Contents1Click);
    Contents1->setIcon(glyphIcon(Glyph::Contents));
    N2 = Help1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    About1 = addCommand(Help1, "About1", QStringLiteral("&About"), &Tf_main::About1Click);
}

void Tf_main::createFileHistory()
{
    fh_project = new TFileHistory(this);
    fh_project->setObjectName(QStringLiteral("fh_project"));
    fh_project->setMenu(menuBar());
    // The history entries go into the menu bar after the Open Help Project file item.
    fh_project->setAfterMenuItem(OpenHelpProjectfile1);
    fh_project->setBreakBefore(false);
    fh_project->setBreakAfter(false);
    fh_project->setCaption(QStringLiteral("Reopen Help Project file"));
    // At most 15 files are kept in the history.
    fh_project->setHisCount(15);
    fh_project->setOnItemClick(guarded(this, [this](TFileHistory *) { fh_projectItemClick(); }));
}

void Tf_main::createToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(29);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);

    struct Button {
        QAction **action;
        const char *name;
        const char *hint;
        Glyph glyph;
        void (Tf_main::*handler)();
    };
    // A table drives the buttons; each row writes the action it creates back into its member
    // through the action pointer.
    const Button buttons[] = {
        {&tb_exit, "tb_exit", "Exit", Glyph::Exit, &Tf_main::tb_exitClick},
        {&tb_options, "tb_options", "Options", Glyph::Options, &Tf_main::tb_optionsClick},
        {&tb_gen_rtf, "tb_gen_rtf", "Generate RTF file", Glyph::RtfFile, &Tf_main::tb_gen_rtfClick},
        {&tb_gen_project, "tb_gen_project", "Generate Project file", Glyph::ProjectFile,
         &Tf_main::tb_gen_projectClick},
        // Left without a command of its own; it opens the help contents like
        // the menu item that shows the same glyph.
        {&tb_help, "tb_help", "Help", Glyph::Help, &Tf_main::Contents1Click},
    };
    for (const Button &b : buttons) {
        QAction *action = ToolBar1->addAction(glyphIcon(b.glyph), QString::fromLatin1(b.hint));
        action->setObjectName(QString::fromLatin1(b.name));
        action->setToolTip(QString::fromLatin1(b.hint));
        connectGuarded(action, &QAction::triggered, this, b.handler);
        *b.action = action;
    }
}

void Tf_main::createLists()
{
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);

    auto *comps = new ListBox(Splitter1);
    lb_comps = comps;
    lb_comps->setObjectName(QStringLiteral("lb_comps"));
    lb_comps->setUniformItemSizes(true);

    auto *detail = new ListBox(Splitter1);
    lb_detail = detail;
    lb_detail->setObjectName(QStringLiteral("lb_detail"));
    lb_detail->setUniformItemSizes(true);

    Splitter1->addWidget(lb_comps);
    Splitter1->addWidget(lb_detail);
    // The class list keeps its width when the window is resized and the detail list takes the
    // rest; 145 and 396 are only the starting widths.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({145, 396});
    setCentralWidget(Splitter1);

    connectGuarded(comps, &ListBox::Click, this, &Tf_main::lb_compsClick);
    connectGuarded(detail, &ListBox::Click, this, &Tf_main::lb_detailClick);
}

void Tf_main::RegisterComponentClass(const ClassTypeInfo &info)
{
    auto *item = new QListWidgetItem(QString::fromLocal8Bit(info.TypeName), lb_comps);
    // The item stores the address of info, so the registry that owns info must outlive the line.
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void *>(&info)));
}

void Tf_main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show calls FormActivate directly; later reloads come through the callback of
    // m_forms.
    if (!m_shownOnce) {
        m_shownOnce = true;
        runGuarded(this, [this] { FormActivate(); });
        // Queued, so the box comes up over a window that has appeared.
        if (!m_rejectedDescriptions.empty())
            QTimer::singleShot(0, this, [this] { showRejectedDescriptions(); });
    }
}

void Tf_main::showRejectedDescriptions()
{
    QString text = QStringLiteral("Some class descriptions were not loaded:");
    for (const std::string &message : m_rejectedDescriptions)
        text += QLatin1Char('\n') + QString::fromLocal8Bit(message);
    // The list is emptied, so each message is told once; a later reloadClasses may collect new
    // ones.
    m_rejectedDescriptions.clear();
    dialogBackend().showMessage(
        this, {QGuiApplication::applicationDisplayName(), text, MessageRequest::Warning});
}

void Tf_main::FormCreate()
{
    // Descriptions that fail to load are collected rather than shown, because the window is not
    // yet visible; showEvent reports them.
    m_registry.readClassesFolder(m_folder, m_rejectedDescriptions);
    for (const ClassTypeInfo *info : m_registry.classes())
        RegisterComponentClass(*info);
    // The window starts with a new, empty project before the history is loaded.
    NewHelpProjectfile1Click();
    fh_project->LoadHistory(historyFile());
}

void Tf_main::FormActivate()
{
    LoadSettings(m_settings, m_folder);
}

void Tf_main::tb_exitClick()
{
    // A failed save raises, and the window stays open.
    SaveSettings(m_settings, m_folder);
    // close is reached only when SaveSettings returns normally.
    close();
}

void Tf_main::About1Click()
{
    Tf_about f_about(this);
    m_forms.run(f_about);
}

void Tf_main::Contents1Click()
{
    helpSystem().jumpToTopic(this, effectiveHelpFile(HelpFile()), "hlp_contents");
}

void Tf_main::showReport(const ClassTypeInfo &info)
{
    // The list is cleared before the report is written, and cleared again if writing throws, so no
    // partial report is left before the exception goes on.
    lb_detail->clear();
    std::vector<std::string> lines;
    try {
        WriteTypeReport(info, lines);
    } catch (...) {
        lb_detail->clear();
        throw;
    }
    for (const std::string &line : lines)
        lb_detail->addItem(QString::fromLocal8Bit(line));
}

void Tf_main::lb_compsClick()
{
    QListWidgetItem *item = lb_comps->currentItem();
    // currentItem can be set while nothing is selected, and that case is ignored.
    if (!item || !item->isSelected())
        return;
    CurrentClass = classOf(item);
    showReport(*CurrentClass);
}

void Tf_main::lb_detailClick()
{
    const auto selected = lb_detail->selectedItems();
    if (selected.isEmpty())
        return;
    const std::string clicked = selected.first()->text().toLocal8Bit().toStdString();
    // lb_comps lists the registry in its order, so the registry's lookup
    // finds the class of the line that names it.
    const ClassTypeInfo *info = m_registry.find(clicked);
    // Detail lines that do not name a registered class are ignored.
    if (!info)
        return;
    setWindowTitle(QStringLiteral("RTTI information for ") + QString::fromLocal8Bit(clicked));
    showReport(*info);
}

void Tf_main::NewHelpProjectfile1Click()
{
    NewHelpProject(m_project);
}

void Tf_main::tb_gen_projectClick()
{
    // Blank project fields only ask for confirmation; answering no stops before the save dialog
    // opens.
    if (hasBlankFields(m_project)) {
        const MessageRequest question{QStringLiteral("Confirm"),
                                      QString::fromLocal8Bit(blankFieldsMessage(m_project)),
                                      MessageRequest::Question};
        if (!m_forms.confirm(this, question))
            return;
    }
    SaveDialog1.FileName = defaultProjectFileName(m_tables.ShortName, m_project.ProjectFile);
    SaveDialog1.Title = QStringLiteral("Generate Help Project file");
    // Under the pair count above, 3 selects *.hpj in the save filter.
    SaveDialog1.FilterIndex = 3;
    if (!SaveDialog1.Execute(this))
        return;
    // The chosen name becomes the project's file before writing, so later opens and compiles use
    // it.
    m_project.ProjectFile = SaveDialog1.FileName;
    WriteHelpProjectFile(m_project, m_project.ProjectFile);
}

void Tf_main::OpenHelpProjectfile1Click()
{
    OpenDialog1.Title = QStringLiteral("Open Help Project File");
    OpenDialog1.FilterIndex = 2;
    // When fh_projectItemClick has set OpenFromHistory, the dialog is skipped and ProjectFile
    // already holds the history path. Otherwise the flag is set only when the user accepts the
    // dialog.
    if (!OpenFromHistory && OpenDialog1.Execute(this)) {
        m_project.ProjectFile = OpenDialog1.FileName;
        OpenFromHistory = true;
    }
    if (!OpenFromHistory)
        return;
    // The flag is reset, so the next menu open shows the dialog again.
    OpenFromHistory = false;
    // The file is remembered before it is read, so one that turns out to be
    // unreadable is in the history all the same.
    fh_project->AddFile(m_project.ProjectFile);
    fh_project->SaveHistory(historyFile());
    readHelpProjectFile(m_project, m_project.ProjectFile);
}

void Tf_main::fh_projectItemClick()
{
    OpenFromHistory = true;
    // ProjectFile must be set before the call, because the open step reads it when the flag is
    // set.
    m_project.ProjectFile = fh_project->Selected();
    OpenHelpProjectfile1Click();
}

void Tf_main::HelpFile1Click()
{
    // The compiler is run on the project file as last set, whether that came from opening, saving
    // or the history.
    const CompilerRunResult result =
        compileHelpProject(m_settings.HelpCompiler, m_project.ProjectFile);
    // Only a created help file is told without the error icon.
    const auto icon = result.outcome == CompilerRunResult::Outcome::Created ? MessageRequest::NoIcon
                                                                            : MessageRequest::Error;
    dialogBackend().showMessage(this, {QString::fromLatin1(result.caption.c_str()),
                                       QString::fromLatin1(result.message.c_str()), icon});
}

void Tf_main::tb_optionsClick()
{
    Tf_options f_options(this);
    f_options.showFields(m_project, m_settings);
    // The settings are reloaded as the dialog closes; the edits are taken
    // only then, so nothing typed is lost to the reload.
    if (m_forms.run(f_options) == QDialog::Accepted) {
        // The edits are written back only when the dialog is accepted; a cancelled dialog leaves
        // the project and settings unchanged.
        f_options.takeFields(m_project, m_settings);
        SaveSettings(m_settings, m_folder);
    }
}

void Tf_main::Importclasses1Click()
{
    Tf_import f_import(this, m_folder, m_settings);
    m_forms.run(f_import);
    // When several classes were imported, only the first one is selected after the reload.
    if (!f_import.importedClasses().empty())
        reloadClasses(f_import.importedClasses().front());
}

// The class list read again, in the same order, with the named class
// selected and its report shown.
void Tf_main::reloadClasses(const std::string &select)
{
    // CurrentClass and both lists point into the old registry, so they are cleared before it is
    // replaced.
    CurrentClass = nullptr;
    lb_comps->clear();
    lb_detail->clear();
    // The registry is rebuilt the way the constructor and FormCreate build it: built-in classes
    // first, then the classes folder.
    m_registry = ClassRegistry(builtInClasses());
    m_registry.readClassesFolder(m_folder, m_rejectedDescriptions);
    for (const ClassTypeInfo *info : m_registry.classes())
        RegisterComponentClass(*info);
    // The match ignores case; when no line matches, nothing is selected and the detail list stays
    // empty.
    for (int row = 0; row < lb_comps->count(); ++row)
        if (ascii::equalsNoCase(classOf(lb_comps->item(row))->TypeName, select)) {
            lb_comps->setCurrentRow(row);
            lb_compsClick();
            break;
        }
    // The window is already showing here, so rejected descriptions are told at once rather than
    // through showEvent.
    if (!m_rejectedDescriptions.empty())
        showRejectedDescriptions();
}

void Tf_main::tb_gen_rtfClick()
{
    QListWidgetItem *selected = lb_comps->currentItem();
    // Both a selected class line and a CurrentClass are required; a line that is current but not
    // selected does nothing.
    if (!selected || !selected->isSelected() || !CurrentClass)
        return;
    GenerationDialogs questions(this, OpenDialog1, SaveDialog1, m_forms);
    // Kept even when a writer failed part-way: the preview shows what was written.
    const GenerationResult run =
        runGeneration(m_tables, m_settings, *CurrentClass, m_project.RtfFile, questions);
    // writtenRtfFile is checked before use, so a run that wrote no file leaves m_lastRtfFile as it
    // was.
    if (run.writtenRtfFile)
        m_lastRtfFile = *run.writtenRtfFile;
}

std::string Tf_main::chosenTopicFile()
{
    if (!m_lastRtfFile.empty())
        return m_lastRtfFile;
    if (!ascii::isBlank(m_project.RtfFile))
        return m_project.RtfFile;
    // A cancelled dialog returns an empty string, which the callers treat as "do nothing".
    return m_openRtfDialog.Execute(this) ? m_openRtfDialog.FileName : std::string();
}

void Tf_main::HtmlHelpFile1Click()
{
    const std::string file = chosenTopicFile();
    if (file.empty())
        return;
    const HtmlHelpOutcome outcome = makeHtmlHelp(readTopicFile(file), file, htmlHelpFolderFor(file),
                                                 m_settings.HtmlHelpCompiler);
    // The outcome box can ask questions, and they go through m_forms like the other modal forms.
    showHtmlHelpOutcome(this, outcome, [this](const MessageRequest &question) {
        return m_forms.confirm(this, question);
    });
}

void Tf_main::Previewtopics1Click()
{
    const std::string file = chosenTopicFile();
    if (file.empty())
        return;
    previewFile(file);
}

Tf_preview *Tf_main::previewFile(const std::string &file)
{
    // The preview is created on first use and reused after that, so later calls only load another
    // file into it.
    if (!m_preview) {
        m_preview = new Tf_preview(this);
        // The lambda reads the setting each time it is called, so compiler changes made in Options
        // reach an open preview.
        m_preview->setHtmlHelpCompiler([this] { return m_settings.HtmlHelpCompiler; });
    }
    m_preview->openFile(file);
    m_preview->showBeside(this);
    return m_preview;
}

// No viewer of the legacy help format is present: the tool's own help is
// its topic file beside it, a project's help the project's topic file as
// the preview chooses it, shown in the preview at the topic asked for.
void Tf_main::showHelpTopics(const std::string &helpFile, const std::string &contextString)
{
    std::string file;
    // Only the tool's own help file is mapped to its .rtf neighbour: for example "Larkspindle.HLP"
    // becomes "Larkspindle.rtf" in the same folder.
    if (helpFile == applicationHelpFile()) {
        file = std::filesystem::path(helpFile).replace_extension(".rtf").string();
        if (!std::filesystem::is_regular_file(file)) {
            dialogBackend().showMessage(this, {QStringLiteral("Help"),
                                               QStringLiteral("Cannot find the help file \"%1\".")
                                                   .arg(QString::fromLocal8Bit(file)),
                                               MessageRequest::Information});
            return;
        }
    } else {
        // Any other help file is shown through the project's topic file, picked the same way as
        // for the preview command.
        file = chosenTopicFile();
        if (file.empty())
            return;
    }
    // previewFile returns the window, so the requested topic is shown after the file is loaded.
    previewFile(file)->showContext(contextString);
}
