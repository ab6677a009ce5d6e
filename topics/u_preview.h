#pragma once

#include "platform/DialogSeam.h"
#include "topics/TopicDocument.h"

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// A window beside the main window that shows a topic file as a help viewer
// would: the topics and the keyword index, the topic text with its jumps and
// popups, and the problems the check finds. It is not modal.
class Tf_preview : public QMainWindow {
    Q_OBJECT

public:
    explicit Tf_preview(QWidget *parent = nullptr);
    ~Tf_preview() override;

    // Reads the file and shows its first topic. A failure raises and leaves
    // what was shown before.
    void openFile(const std::string &path);
    // Places the window beside the given one on first showing, then raises it.
    void showBeside(QWidget *window);

    void reload();
    void exportAsHtml();
    // Writes the HTML Help project into a folder the user picks, compiles
    // and checks it, and tells how that went.
    void exportAsHtmlHelp();
    // Where the HTML Help compiler setting comes from; without it chmcmd
    // from PATH is run.
    void setHtmlHelpCompiler(std::function<std::string()> setting)
    {
        m_htmlHelpCompiler = std::move(setting);
    }
    void goBack();
    void goForward();
    // Shows the topic and makes it the newest step of the history.
    void showTopic(int topic);
    // Shows the topic that defines the context string, else the first.
    void showContext(const std::string &contextString);
    void followLink(const QUrl &link);

    const std::string &fileName() const { return m_fileName; }
    const TopicDocument &document() const { return m_document; }
    const std::vector<TopicProblem> &problems() const { return m_problems; }
    int currentTopic() const;

    QTabWidget *contents() const { return m_contents; }
    QListWidget *topicList() const { return m_topicList; }
    QTreeWidget *keywordTree() const { return m_keywordTree; }
    QTextBrowser *topicText() const { return m_topicText; }
    QListWidget *problemList() const { return m_problemList; }
    // The small window a popup hotspot opens, or nullptr.
    QTextBrowser *popup() const { return m_popup; }

    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *reloadAction() const { return m_reload; }
    QAction *exportAction() const { return m_export; }
    QAction *exportHtmlHelpAction() const { return m_exportHtmlHelp; }

private:
    void createActions();
    void createViews();
    void fillLists();
    void display(int topic);
    void showPopup(int topic);
    void selectProblem(int row);
    void selectKeyword(QTreeWidgetItem *item);
    void updateActions();
    bool chooseExportFolder(TFileDialog &dialog);

    std::string m_fileName;
    TopicDocument m_document;
    std::vector<TopicProblem> m_problems;
    std::vector<int> m_history;
    int m_historyAt = -1;
    bool m_placed = false;
    TFileDialog m_exportDialog;
    TFileDialog m_exportHtmlHelpDialog;
    std::function<std::string()> m_htmlHelpCompiler;

    QTabWidget *m_contents = nullptr;
    QListWidget *m_topicList = nullptr;
    QTreeWidget *m_keywordTree = nullptr;
    QTextBrowser *m_topicText = nullptr;
    QLabel *m_problemCaption = nullptr;
    QListWidget *m_problemList = nullptr;
    QTextBrowser *m_popup = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_reload = nullptr;
    QAction *m_export = nullptr;
    QAction *m_exportHtmlHelp = nullptr;
};
