#pragma once

#include "generation/GenerationTables.h"
#include "platform/DialogSeam.h"
#include "platform/ExecutableFolder.h"
#include "platform/ModalFormRunner.h"
#include "project/HelpProject.h"
#include "settings/ToolSettings.h"
#include "typeinfo/ClassRegistry.h"

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QSplitter;
class QToolBar;
class TFileHistory;
class Tf_preview;

// The main window: the class list, the type report, and every command of
// the tool.
class Tf_main : public QMainWindow {
    Q_OBJECT

public:
    // folder: where the tool keeps its files (the executable's folder, with
    // its trailing separator); tests pass a folder of their own.
    explicit Tf_main(std::string folder = executableFolder(), QWidget *parent = nullptr);
    ~Tf_main() override;

    void RegisterComponentClass(const ClassTypeInfo &info);

    // Handlers, each bound as the command table of the window says.
    void FormCreate();
    void FormActivate();
    void tb_exitClick();
    void About1Click();
    void Contents1Click();
    void lb_compsClick();
    void lb_detailClick();
    void NewHelpProjectfile1Click();
    void tb_gen_projectClick();
    void OpenHelpProjectfile1Click();
    void fh_projectItemClick();
    void HelpFile1Click();
    void HtmlHelpFile1Click();
    void tb_optionsClick();
    void tb_gen_rtfClick();
    void Previewtopics1Click();
    void Importclasses1Click();
    void reloadClasses(const std::string &select);

    // The window's own help file, which is the help project's HelpFile.
    const std::string &HelpFile() const { return m_project.HelpFile; }
    void setHelpFile(const std::string &file) { m_project.HelpFile = file; }

    const std::string &folder() const { return m_folder; }
    ModalFormRunner &forms() { return m_forms; }

    // Controls and components, named as the rest of the tool knows them.
    QToolBar *ToolBar1 = nullptr;
    QListWidget *lb_comps = nullptr;
    QSplitter *Splitter1 = nullptr;
    QListWidget *lb_detail = nullptr;

    QMenu *File1 = nullptr;
    QAction *NewHelpProjectfile1 = nullptr;
    QAction *OpenHelpProjectfile1 = nullptr;
    QAction *N4 = nullptr;
    QAction *SaveProjectfileas1 = nullptr;
    QAction *Importclasses1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *Options1 = nullptr;
    QMenu *Generate1 = nullptr;
    QAction *rtfFile1 = nullptr;
    QAction *Projectfile1 = nullptr;
    QAction *N3 = nullptr;
    QAction *HelpFile1 = nullptr;
    QAction *HtmlHelpFile1 = nullptr;
    QAction *Previewtopics1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Contents1 = nullptr;
    QAction *N2 = nullptr;
    QAction *About1 = nullptr;

    QAction *tb_exit = nullptr;
    QAction *tb_options = nullptr;
    QAction *tb_gen_rtf = nullptr;
    QAction *tb_gen_project = nullptr;
    QAction *tb_help = nullptr;

    TFileDialog OpenDialog1;
    TFileDialog SaveDialog1;
    TFileHistory *fh_project = nullptr;
    // The preview window once opened; it stays beside the main window.
    Tf_preview *preview() const { return m_preview; }

    // State held for the whole run.
    const ClassTypeInfo *CurrentClass = nullptr;
    const ClassRegistry &classRegistry() const { return m_registry; }
    HelpProject &helpProject() { return m_project; }
    ToolSettings &toolSettings() { return m_settings; }
    GenerationTables &generationTables() { return m_tables; }
    bool OpenFromHistory = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createMenu();
    void createToolBar();
    void createLists();
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption,
                        void (Tf_main::*handler)());
    void createFileHistory();
    void showReport(const ClassTypeInfo &info);
    Tf_preview *previewFile(const std::string &file);
    void showHelpTopics(const std::string &helpFile, const std::string &contextString);
    void showRejectedDescriptions();
    // The topic file that the preview and the HTML Help file take: the last
    // generation run's, else the project's, else one the user picks; empty
    // when the user cancelled.
    std::string chosenTopicFile();
    std::string historyFile() const { return m_folder + "Larkspindle.His"; }

    std::string m_folder;
    ModalFormRunner m_forms;
    HelpProject m_project;
    ToolSettings m_settings;
    GenerationTables m_tables;
    ClassRegistry m_registry;
    std::vector<std::string> m_rejectedDescriptions; // told once the window is up
    bool m_shownOnce = false;
    // The RTF file the last generation run of this session wrote to, even in part.
    std::string m_lastRtfFile;
    TFileDialog m_openRtfDialog;
    Tf_preview *m_preview = nullptr; // a child of this window, hidden when closed
};
