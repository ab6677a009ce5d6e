/*
 * Keeps the remembered file names and mirrors them as a submenu inside the first menu of the menu
 * bar. AddFile and LoadHistory change the list and then call BuildMenu. BuildMenu removes the
 * previous block of separators and submenu, then inserts a new one at the position FindMenuIndex
 * gives. Each entry keeps its caption bytes as its data. On a click, ItemClicked recovers the name
 * with FileFromCaption, stores it as Selected, then calls the callback and emits the signal.
 */
#include "components/FileHistory.h"

#include "components/HistoryFile.h"
#include "platform/AsciiText.h"
#include "platform/SafeWrite.h"

#include <QByteArray>

#include <optional>

namespace {

std::string entryCaption(std::size_t position, const std::string &name)
{
    // Positions count from 0, so the first entry reads "0  name". FileFromCaption later cuts at
    // the first blank.
    return std::to_string(position) + "  " + name;
}

// Qt would take "&" for an accelerator mark; entries have none.
QString shownText(const std::string &caption)
{
    // The text is converted from the local 8-bit encoding. Each & is doubled, so "R&D.txt" shows
    // as written instead of underlining the D.
    return QString::fromLocal8Bit(caption.data(), static_cast<qsizetype>(caption.size()))
        .replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

TFileHistory::TFileHistory(QObject *owner) : QObject(owner) {}

TFileHistory::~TFileHistory()
{
    // The separators are our children and go with us; the submenu lives in
    // the host menu's widget tree and has to be taken out of it.
    delete m_submenu.data();
}

QMenu *TFileHistory::firstMenu() const
{
    if (!m_menu)
        return nullptr;
    const QList<QAction *> menus = m_menu->actions();
    // Only the menu of the bar's first action counts; a plain action there yields null through
    // menu().
    return menus.isEmpty() ? nullptr : menus.first()->menu();
}

int TFileHistory::FindMenuIndex(const QAction *item) const
{
    // Items are matched by object name, not by pointer, and the first of several with the same
    // name wins. The result is one past the match: an item at index 2 gives 3.
    QMenu *menu = firstMenu();
    if (!menu || !item)
        return -1;
    const QString name = item->objectName();
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->objectName() == name)
            return i + 1;
    }
    return -1;
}

void TFileHistory::AddFile(const std::string &name)
{
    // Both sides are upper-cased in ASCII, so "a.txt" and "A.TXT" count as one, and the spelling
    // kept first stays.
    const std::string folded = ascii::upper(name);
    for (const std::string &entry : m_history) {
        if (ascii::upper(entry) == folded)
            return;
    }
    m_history.push_back(name);
    // The signed compare lets a zero or negative limit work: the list then stays empty, because
    // each new name is pushed and erased again. At most one entry goes per call, so with a limit
    // of 3 and five names, a sixth leaves five.
    if (static_cast<long long>(m_history.size()) > m_hisCount)
        m_history.erase(m_history.begin());
    // Reached only for a new name; a duplicate returned above and left the menu as it was.
    BuildMenu();
}

void TFileHistory::removeBlock()
{
    // Taken out of the menu at once so that the next build finds the
    // positions it expects, but destroyed later: a rebuild may run inside
    // the click handler of one of the entries being removed.
    for (QAction *separator : {m_breakBeforeItem.data(), m_breakAfterItem.data()}) {
        if (!separator)
            continue;
        if (m_host)
            m_host->removeAction(separator);
        separator->deleteLater();
    }
    if (m_submenu) {
        if (m_host)
            m_host->removeAction(m_submenu->menuAction());
        m_submenu->deleteLater();
    }
    m_breakBeforeItem.clear();
    m_breakAfterItem.clear();
    m_submenu.clear();
    m_host.clear();
    m_submenuIndex = -1;
}

QAction *TFileHistory::newSeparator()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    return separator;
}

void TFileHistory::BuildMenu()
{
    // The old block goes first, so an empty history or a missing menu leaves nothing stale behind.
    removeBlock();
    if (m_history.empty())
        return;
    QMenu *host = firstMenu();
    if (!host)
        return;

    int p = FindMenuIndex(m_afterMenuItem);
    if (p < 0)
        p = static_cast<int>(host->actions().size());
    auto insertAt = [host](int position, QAction *action) {
        // insertAction puts the action before the one now at position; past the end, value gives
        // null, which appends.
        host->insertAction(host->actions().value(position, nullptr), action);
    };
    // The host is remembered, so removeBlock takes the block out of this menu even if the bar's
    // first menu changes later.
    m_host = host;

    if (m_breakBefore) {
        m_breakBeforeItem = newSeparator();
        insertAt(p, m_breakBeforeItem);
        ++p;
    }

    m_submenu = new QMenu(m_caption, host);
    insertAt(p, m_submenu->menuAction());
    // With the anchor at index 2 and BreakBefore on, the separator goes to 3 and the submenu to 4.
    m_submenuIndex = p;

    for (std::size_t k = 0; k < m_history.size(); ++k) {
        const std::string caption = entryCaption(k, m_history[k]);
        // Entries are children of the submenu and are destroyed with it in removeBlock.
        auto *entry = new QAction(shownText(caption), m_submenu);
        // The raw bytes, since the shown text is converted and escaped.
        entry->setData(QByteArray(caption.data(), static_cast<qsizetype>(caption.size())));
        // The connection has this as its context, so it ends when either this object or the entry
        // is destroyed.
        connect(entry, &QAction::triggered, this, [this, entry] { ItemClicked(entry); });
        m_submenu->addAction(entry);
    }

    if (m_breakAfter) {
        m_breakAfterItem = newSeparator();
        // p is the submenu's own index, so p + 1 is just below it.
        insertAt(p + 1, m_breakAfterItem);
    }
}

std::string TFileHistory::FileFromCaption(const std::string &caption)
{
    // In "0  C:\a b.txt" the first blank follows the position. The rest is trimmed at both ends,
    // which gives "C:\a b.txt" and keeps the blank inside the name.
    const std::size_t blank = caption.find(' ');
    if (blank == std::string::npos)
        return {};
    return ascii::trimControl(std::string_view(caption).substr(blank));
}

void TFileHistory::ItemClicked(QAction *entry)
{
    if (!entry)
        return;
    const QVariant raw = entry->data();
    // The raw bytes set by BuildMenu are preferred. Without them, the caption is rebuilt from the
    // shown text by undoing the && escape and converting back to local 8-bit.
    const QByteArray caption =
        raw.typeId() == QMetaType::QByteArray
            ? raw.toByteArray()
            : entry->text().replace(QLatin1String("&&"), QLatin1String("&")).toLocal8Bit();
    m_selected = FileFromCaption(caption.toStdString());
    // Both the callback and the signal come after Selected is set, so either can read it.
    if (m_onItemClick)
        m_onItemClick(this);
    Q_EMIT itemClick(this);
}

void TFileHistory::SaveHistory(const std::string &path) const
{
    writeFileSafely(path, historyFileBytes(m_history));
}

void TFileHistory::LoadHistory(const std::string &path)
{
    std::optional<std::vector<std::string>> names = readHistoryFile(path);
    // A file that cannot be opened leaves both the list and the menu as they were.
    if (!names)
        return;
    // The names are taken as read: no duplicate check and no trim to the limit.
    m_history = std::move(*names);
    BuildMenu();
}
