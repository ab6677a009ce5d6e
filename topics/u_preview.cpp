/*
 * Implements the preview window that shows a topic file as a help viewer would. openFile reads and
 * checks the file, then fillLists rebuilds the topic list, keyword tree and problem list with
 * their signals blocked. Navigation goes through showTopic, which appends to m_history and moves
 * m_historyAt, while goBack, goForward and reload only move within or replace that history; each
 * of these paths ends in display, which renders the topic and syncs the list and actions. Clicked
 * links come back as hotspot indices of the current topic and are resolved by followLink, and both
 * exports first pass through chooseExportFolder.
 */
#include "topics/u_preview.h"

#include "htmlhelp/HtmlHelpOutcomeBox.h"
#include "platform/CommandGuard.h"
#include "topics/HtmlExport.h"
#include "topics/KeywordIndex.h"
#include "topics/PreviewPlacement.h"
#include "topics/TopicCheck.h"
#include "topics/TopicLookup.h"
#include "topics/TopicReader.h"
#include "topics/TopicRendering.h"
#include "topics/Utf8.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Item data role under which keyword tree items hold the index of the topic they open.
constexpr int TopicRole = Qt::UserRole;
// Width in pixels of a popup window; its height follows from the rendered text.
constexpr int PopupWidth = 360;

// Shortened name of a topic for the lists; a topic with an empty name shows its one-based
// position, so index 4 shows as "(topic 5)".
QString listName(const TopicDocument &document, int topic)
{
    const std::string name = topicName(document.topics[static_cast<std::size_t>(topic)]);
    return name.empty() ? QStringLiteral("(topic %1)").arg(topic + 1)
                        : QString::fromUtf8(shortenedText(name));
}

QString problemLine(const TopicProblem &problem)
{
    return QStringLiteral("%1:%2: %3")
        .arg(problem.where.line)
        .arg(problem.where.column)
        .arg(QString::fromUtf8(problem.message));
}

// The export goes beside the topic file unless the user chose a folder before.
std::string defaultExportFolder(const std::string &rtfFile, const QString &suffix)
{
    // For "/docs/help.rtf" and suffix "-html" this gives "/docs/help-html"; completeBaseName keeps
    // inner dots, so "help.en.rtf" gives "help.en-html".
    const QFileInfo info(QString::fromLocal8Bit(rtfFile));
    return QFileInfo(info.dir(), info.completeBaseName() + suffix)
        .filePath()
        .toLocal8Bit()
        .toStdString();
}

} // namespace

Tf_preview::Tf_preview(QWidget *parent)
    : QMainWindow(parent), m_exportDialog(FileDialogRequest::Folder, QString()),
      m_exportHtmlHelpDialog(FileDialogRequest::Folder, QString())
{
    setObjectName(QStringLiteral("f_preview"));
    // A window of its own beside the main window, never a child inside it.
    setWindowFlag(Qt::Window);
    // Closing only hides the window, so the object, its history and its export folders outlive a
    // close and come back when it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Topic preview"));
    resize(860, 560);
    m_exportDialog.Title = QStringLiteral("Export as HTML");
    m_exportHtmlHelpDialog.Title = QStringLiteral("Export as HTML Help");

    // createActions must run before updateActions, which dereferences each action pointer that
    // createActions sets.
    createActions();
    createViews();
    updateActions();
}

Tf_preview::~Tf_preview() = default;

void Tf_preview::createActions()
{
    QToolBar *bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("tb_preview"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // One row per toolbar command: where to store the created action, its object name, caption,
    // icon, shortcut and the slot it triggers.
    struct Command {
        QAction **action;
        const char *name;
        const char *caption;
        QStyle::StandardPixmap icon;
        QKeySequence key;
        void (Tf_preview::*handler)();
    };
    const Command commands[] = {
        {&m_back, "act_back", "&Back", QStyle::SP_ArrowBack, QKeySequence(Qt::ALT | Qt::Key_Left),
         &Tf_preview::goBack},
        {&m_forward, "act_forward", "&Forward", QStyle::SP_ArrowForward,
         QKeySequence(Qt::ALT | Qt::Key_Right), &Tf_preview::goForward},
        {&m_reload, "act_reload", "&Reload", QStyle::SP_BrowserReload, QKeySequence(Qt::Key_F5),
         &Tf_preview::reload},
        {&m_export, "act_export", "&Export as HTML", QStyle::SP_DialogSaveButton, QKeySequence(),
         &Tf_preview::exportAsHtml},
        {&m_exportHtmlHelp, "act_export_htmlhelp", "Export as HTML &Help...",
         QStyle::SP_DialogSaveButton, QKeySequence(), &Tf_preview::exportAsHtmlHelp},
    };
    for (const Command &c : commands) {
        QAction *action =
            bar->addAction(style()->standardIcon(c.icon), QString::fromLatin1(c.caption));
        action->setObjectName(QString::fromLatin1(c.name));
        action->setShortcut(c.key);
        // WindowShortcut keeps the Alt+arrow and F5 keys to this window, so they do not fire while
        // the main window has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        connectGuarded(action, &QAction::triggered, this, c.handler);
        *c.action = action;
        // Puts a separator after Forward, between the two navigation commands and the rest.
        if (c.action == &m_forward)
            bar->addSeparator();
    }
}

void Tf_preview::createViews()
{
    auto *sides = new QSplitter(Qt::Horizontal, this);
    sides->setObjectName(QStringLiteral("sp_preview"));
    sides->setChildrenCollapsible(false);

    m_contents = new QTabWidget(sides);
    m_contents->setObjectName(QStringLiteral("tab_contents"));
    m_topicList = new QListWidget;
    m_topicList->setObjectName(QStringLiteral("lb_topics"));
    // A long title ends in "…" at the list's edge; its tooltip holds it whole.
    m_topicList->setTextElideMode(Qt::ElideRight);
    // With no horizontal scroll bar the items are cut to the list's width, which is what lets the
    // elide mode act.
    m_topicList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_keywordTree = new QTreeWidget;
    m_keywordTree->setObjectName(QStringLiteral("tv_keywords"));
    m_keywordTree->setHeaderHidden(true);
    m_keywordTree->setRootIsDecorated(true);
    m_contents->addTab(m_topicList, QStringLiteral("&Topics"));
    m_contents->addTab(m_keywordTree, QStringLiteral("&Index"));

    auto *right = new QSplitter(Qt::Vertical, sides);
    right->setChildrenCollapsible(false);
    m_topicText = new QTextBrowser(right);
    m_topicText->setObjectName(QStringLiteral("tx_topic"));
    // Link clicks do not navigate the browser; they only emit anchorClicked, which followLink
    // turns into topic changes.
    m_topicText->setOpenLinks(false);
    m_topicText->setPlaceholderText(QStringLiteral("No topic to show"));

    auto *problems = new QWidget(right);
    auto *layout = new QVBoxLayout(problems);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    m_problemCaption = new QLabel(problems);
    m_problemList = new QListWidget(problems);
    m_problemList->setObjectName(QStringLiteral("lb_problems"));
    m_problemList->setIconSize(QSize(16, 16));
    m_problemCaption->setBuddy(m_problemList);
    layout->addWidget(m_problemCaption);
    layout->addWidget(m_problemList);

    // On resize the extra width goes to the text side, so the contents tabs keep their width, and
    // below the text the problem list keeps its height.
    sides->setStretchFactor(0, 0);
    sides->setStretchFactor(1, 1);
    sides->setSizes({270, 590});
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 0);
    right->setSizes({440, 90});
    setCentralWidget(sides);

    // The list holds one row per topic in document order, so a row is a topic index; row -1 from a
    // cleared list is rejected by showTopic.
    connectGuarded(m_topicList, &QListWidget::currentRowChanged, this,
                   [this](int row) { showTopic(row); });
    connectGuarded(m_keywordTree, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem *item, QTreeWidgetItem *) { selectKeyword(item); });
    connectGuarded(m_problemList, &QListWidget::currentRowChanged, this,
                   [this](int row) { selectProblem(row); });
    // currentRowChanged does not fire for a click on the row already current, so itemClicked lets
    // the same problem be selected again after the user has moved away in the text.
    connectGuarded(m_problemList, &QListWidget::itemClicked, this,
                   [this](QListWidgetItem *item) { selectProblem(m_problemList->row(item)); });
    connectGuarded(m_topicText, &QTextBrowser::anchorClicked, this,
                   [this](const QUrl &link) { followLink(link); });
}

void Tf_preview::openFile(const std::string &path)
{
    // Read and check first: a file that cannot be read leaves the window as it was.
    TopicDocument read = readTopicFile(path);
    // Both steps run before any member changes, so an exception from either leaves the previous
    // document, problems and history in place.
    std::vector<TopicProblem> problems = checkTopics(read);
    m_document = std::move(read);
    m_problems = std::move(problems);
    m_fileName = path;
    // History indices belong to the old document, so they are dropped with it.
    m_history.clear();
    m_historyAt = -1;
    // Each export folder is proposed only while it is still empty; once set, later files keep
    // whatever folder is there.
    if (m_exportDialog.FileName.empty())
        m_exportDialog.FileName = defaultExportFolder(path, QStringLiteral("-html"));
    if (m_exportHtmlHelpDialog.FileName.empty())
        m_exportHtmlHelpDialog.FileName = defaultExportFolder(path, QStringLiteral("-htmlhelp"));

    setWindowTitle(QStringLiteral("Topic preview - ") +
                   QFileInfo(QString::fromLocal8Bit(path)).fileName());
    fillLists();
    // An empty document leaves the history empty and passes -1 to display, which clears the list's
    // current row.
    if (m_document.topics.empty())
        display(-1);
    else
        showTopic(0);
    statusBar()->showMessage(QStringLiteral("Topics: %1").arg(m_document.topics.size()));
}

void Tf_preview::fillLists()
{
    // The blockers keep clear and addItems from emitting currentRowChanged or currentItemChanged,
    // which would call showTopic or selectProblem mid-rebuild.
    const QSignalBlocker topicsBlocked(m_topicList);
    const QSignalBlocker keywordsBlocked(m_keywordTree);
    const QSignalBlocker problemsBlocked(m_problemList);

    // Each name once: a topic is listed again under each keyword it shares.
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_document.topics.size()));
    for (int topic = 0; topic < static_cast<int>(m_document.topics.size()); ++topic)
        names.append(listName(m_document, topic));
    m_topicList->clear();
    m_topicList->addItems(names);
    // The tooltip carries the full name from topicName, unshortened, while the item text is the
    // shortened one.
    for (int topic = 0; topic < m_topicList->count(); ++topic)
        m_topicList->item(topic)->setToolTip(
            QString::fromUtf8(topicName(m_document.topics[static_cast<std::size_t>(topic)])));

    m_keywordTree->clear();
    for (const KeywordEntry &entry : keywordIndex(m_document)) {
        auto *item = new QTreeWidgetItem(m_keywordTree, {QString::fromUtf8(entry.keyword)});
        // A top-level item opens the keyword's first topic; selectKeyword also expands it when it
        // has children.
        item->setData(0, TopicRole, entry.topics.front());
        // A keyword of several topics lists them, as a viewer's "Topics Found" does.
        if (entry.topics.size() > 1)
            for (int topic : entry.topics)
                (new QTreeWidgetItem(item, {names.at(topic)}))->setData(0, TopicRole, topic);
    }

    m_problemList->clear();
    m_problemCaption->setText(m_problems.empty()
                                  ? QStringLiteral("&Problems: none")
                                  : QStringLiteral("&Problems: %1").arg(m_problems.size()));
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const TopicProblem &problem : m_problems) {
        auto *item = new QListWidgetItem(warning, problemLine(problem), m_problemList);
        item->setToolTip(QString::fromUtf8(std::string(problemKindName(problem.kind))));
    }
}

void Tf_preview::showContext(const std::string &contextString)
{
    if (m_document.topics.empty())
        return;
    const int topic = findTopic(m_document, contextString);
    showTopic(topic >= 0 ? topic : 0);
}

void Tf_preview::showBeside(QWidget *window)
{
    // Placement happens only on the first showing with a window given; m_placed is set even when
    // that window has no screen, so placement is not tried again.
    if (!m_placed && window) {
        m_placed = true;
        if (const QScreen *screen = window->screen()) {
            // previewPlacement works with frame sizes but resize takes the size inside the frame,
            // so the frame's extra is taken off; a frame of 880x600 around an 860x560 window gives
            // 20x40.
            const QSize frameExtra = frameGeometry().size() - size();
            const QRect place = previewPlacement(window->frameGeometry(), frameGeometry().size(),
                                                 screen->availableGeometry());
            resize(place.size() - frameExtra);
            move(place.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

int Tf_preview::currentTopic() const
{
    // -1 while the history is empty, otherwise the topic at the current step.
    return m_historyAt < 0 ? -1 : m_history[static_cast<std::size_t>(m_historyAt)];
}

void Tf_preview::showTopic(int topic)
{
    // Showing the topic already current adds no history step, so clicking its own list row or a
    // jump to itself does nothing.
    if (topic < 0 || topic >= static_cast<int>(m_document.topics.size()) || topic == currentTopic())
        return;
    // Steps ahead of the current one are dropped before the new one is added: history [3, 5, 7] at
    // step 1 becomes [3, 5, 9] at step 2 after showTopic(9).
    m_history.resize(static_cast<std::size_t>(m_historyAt + 1));
    m_history.push_back(topic);
    ++m_historyAt;
    display(topic);
}

void Tf_preview::goBack()
{
    if (m_historyAt <= 0)
        return;
    // display rather than showTopic, so moving back keeps the forward steps.
    --m_historyAt;
    display(currentTopic());
}

void Tf_preview::goForward()
{
    if (m_historyAt + 1 >= static_cast<int>(m_history.size()))
        return;
    ++m_historyAt;
    display(currentTopic());
}

void Tf_preview::display(int topic)
{
    // A topic of -1 arrives here only from openFile with an empty document.
    renderTopic(m_document, topic, *m_topicText->document());
    m_topicText->verticalScrollBar()->setValue(0);
    // The blocker keeps setCurrentRow from calling back into showTopic while the view is being
    // updated.
    const QSignalBlocker blocked(m_topicList);
    m_topicList->setCurrentRow(topic);
    updateActions();
}

void Tf_preview::updateActions()
{
    // Back needs a step before the current one and Forward one after it; the other three need an
    // opened file.
    m_back->setEnabled(m_historyAt > 0);
    m_forward->setEnabled(m_historyAt + 1 < static_cast<int>(m_history.size()));
    m_reload->setEnabled(!m_fileName.empty());
    m_export->setEnabled(!m_fileName.empty());
    m_exportHtmlHelp->setEnabled(!m_fileName.empty());
}

void Tf_preview::followLink(const QUrl &link)
{
    // The link's hotspot index counts within the hotspots of the topic in view, so it is checked
    // against that topic's list.
    const int topic = currentTopic();
    const int index = hotspotOfLink(link);
    if (topic < 0 || index < 0)
        return;
    const std::vector<Hotspot> &hotspots =
        m_document.topics[static_cast<std::size_t>(topic)].hotspots;
    if (index >= static_cast<int>(hotspots.size()))
        return;
    const Hotspot &hotspot = hotspots[static_cast<std::size_t>(index)];
    const QString target = QString::fromUtf8(hotspot.target);
    // Macro targets and jumps into another help file are not followed; the status bar says why.
    if (hotspot.macro) {
        statusBar()->showMessage(
            QStringLiteral("Macros run only in a help viewer: %1").arg(target));
        return;
    }
    if (hotspot.file) {
        statusBar()->showMessage(QStringLiteral("%1 lies in another help file: %2")
                                     .arg(target, QString::fromUtf8(*hotspot.file)));
        return;
    }
    // An undefined target only shows a status message; a found one opens as a popup for popup
    // hotspots, else as a new history step.
    const int found = findTopic(m_document, hotspot.target);
    if (found < 0)
        statusBar()->showMessage(QStringLiteral("Undefined context string: %1").arg(target));
    else if (hotspot.kind == Hotspot::Kind::Popup)
        showPopup(found);
    else
        showTopic(found);
}

void Tf_preview::showPopup(int topic)
{
    // The popup is made on first use and then reused; Qt::Popup makes it a separate window that
    // closes on a click outside it.
    if (!m_popup) {
        m_popup = new QTextBrowser(this);
        m_popup->setObjectName(QStringLiteral("tx_popup"));
        m_popup->setWindowFlags(Qt::Popup);
        m_popup->setOpenLinks(false);
        m_popup->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A jump inside a popup leads the main view there, as in a viewer.
        connectGuarded(m_popup, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
            m_popup->hide();
            followLink(link);
        });
    }
    QTextDocument *text = m_popup->document();
    renderTopic(m_document, topic, *text);
    // Setting the text width first lets text->size() give the height of the text wrapped to the
    // popup's width.
    text->setTextWidth(PopupWidth - 2 * m_popup->frameWidth());
    // Frame on both sides plus 4 pixels of slack; the window is capped at 400 pixels, and taller
    // text scrolls.
    const int height = static_cast<int>(text->size().height()) + 2 * m_popup->frameWidth() + 4;
    m_popup->resize(PopupWidth, std::min(height, 400));
    // Opens 16 pixels below the mouse pointer.
    QPoint at = QCursor::pos() + QPoint(0, 16);
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the popup on the screen's free area; std::max keeps the upper bound at least the
        // lower one, as std::clamp requires, when the area is narrower than the popup. With the
        // area from 0 to 1919, x 1800 becomes 1559.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - PopupWidth)));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height)));
    }
    m_popup->move(at);
    m_popup->show();
}

void Tf_preview::selectProblem(int row)
{
    if (row < 0 || row >= static_cast<int>(m_problems.size()))
        return;
    const TopicProblem &problem = m_problems[static_cast<std::size_t>(row)];
    // A problem with no topic belongs to the whole file and has nothing to show.
    if (problem.topic < 0)
        return;
    showTopic(problem.topic);
    // The hotspot of an undefined jump is the one at the problem's place.
    const std::vector<Hotspot> &hotspots =
        m_document.topics[static_cast<std::size_t>(problem.topic)].hotspots;
    // Only the first hotspot at the problem's place is selected; when none is there the topic is
    // shown without a selection.
    for (std::size_t h = 0; h < hotspots.size(); ++h) {
        if (hotspots[h].where != problem.where)
            continue;
        const QTextCursor text = findHotspot(*m_topicText->document(), static_cast<int>(h));
        if (!text.isNull()) {
            m_topicText->setTextCursor(text);
            m_topicText->ensureCursorVisible();
        }
        break;
    }
}

// currentItemChanged passes nullptr when the tree is cleared or left with no current item.
void Tf_preview::selectKeyword(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A keyword with several topics opens its first one and unfolds to list them all.
    if (item->childCount() > 0)
        item->setExpanded(true);
    showTopic(item->data(0, TopicRole).toInt());
}

void Tf_preview::reload()
{
    if (m_fileName.empty())
        return;
    // The topic in view stays in view when it is still there.
    const int shown = currentTopic();
    // The topic is found again by its first context string, since its index can change when the
    // file was edited; a topic without one is found by its old index.
    std::string shownId;
    if (shown >= 0 && !m_document.topics[static_cast<std::size_t>(shown)].ids.empty())
        shownId = m_document.topics[static_cast<std::size_t>(shown)].ids.front();
    // openFile starts a new history at topic 0; when the earlier topic is found it replaces that
    // history as its only step, otherwise topic 0 stays in view.
    openFile(m_fileName);
    const int again = shownId.empty() ? shown : findTopic(m_document, shownId);
    if (again >= 0 && again < static_cast<int>(m_document.topics.size())) {
        m_history = {again};
        m_historyAt = 0;
        display(again);
    }
}

// The folder the export dialog proposes is made first, as the dialog takes
// only a folder that is there, and removed again if it stays unused; a
// folder that holds files is written into only when the user says so.
bool Tf_preview::chooseExportFolder(TFileDialog &dialog)
{
    // The dialog's FileName holds the proposed folder before Execute and the chosen one after.
    const QString proposed = QString::fromLocal8Bit(dialog.FileName);
    // made is true only when this call created the folder, so only such a folder is removed;
    // QDir::rmdir removes only an empty one.
    const bool made =
        !proposed.isEmpty() && !QFileInfo::exists(proposed) && QDir().mkpath(proposed);
    const bool chosen = dialog.Execute(this);
    const QString folder = QString::fromLocal8Bit(dialog.FileName);
    if (made && (!chosen || folder != proposed))
        QDir().rmdir(proposed);
    if (!chosen)
        return false;
    // Hidden and system entries count too, so a folder that holds only those still asks.
    if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return true;
    const MessageRequest question{
        dialog.Title,
        QStringLiteral("The folder %1 holds files. Write into it? Files of the same names are "
                       "replaced; the others are kept.")
            .arg(folder),
        MessageRequest::Question};
    return dialogBackend().confirm(this, question);
}

void Tf_preview::exportAsHtml()
{
    if (m_fileName.empty() || !chooseExportFolder(m_exportDialog))
        return;
    // exportHtml returns the files it wrote, and the status bar reports their count.
    const std::vector<std::string> written = exportHtml(m_document, m_exportDialog.FileName);
    statusBar()->showMessage(QStringLiteral("Exported %1 files to %2")
                                 .arg(written.size())
                                 .arg(QString::fromLocal8Bit(m_exportDialog.FileName)));
}

void Tf_preview::exportAsHtmlHelp()
{
    if (m_fileName.empty() || !chooseExportFolder(m_exportHtmlHelpDialog))
        return;
    // An empty setting goes to makeHtmlHelp when no setting provider was set.
    const std::string setting = m_htmlHelpCompiler ? m_htmlHelpCompiler() : std::string();
    const HtmlHelpOutcome outcome =
        makeHtmlHelp(m_document, m_fileName, m_exportHtmlHelpDialog.FileName, setting);
    // The outcome box can ask follow-up questions, which go through the same dialog backend as the
    // folder question.
    showHtmlHelpOutcome(this, outcome, [this](const MessageRequest &question) {
        return dialogBackend().confirm(this, question);
    });
}
