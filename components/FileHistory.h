#pragma once

#include "components/HistoryList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Remembers recently used files, shows them as a submenu of the first menu of
// a menu bar, keeps them in a plain text file and tells its owner which
// remembered file the user chose.
//
// File names are 8-bit bytes and are kept exactly as given; only the text
// shown in the menu is converted (and its "&" doubled, so that no entry gets
// an accelerator). Every menu item the component creates is its own: it
// removes and destroys them when it rebuilds the menu and when it dies.
class TFileHistory : public QObject {
    Q_OBJECT
    Q_PROPERTY(QMenuBar *Menu READ Menu WRITE setMenu)
    Q_PROPERTY(QAction *AfterMenuItem READ AfterMenuItem WRITE setAfterMenuItem)
    Q_PROPERTY(bool BreakAfter READ BreakAfter WRITE setBreakAfter)
    Q_PROPERTY(bool BreakBefore READ BreakBefore WRITE setBreakBefore)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(qint16 HisCount READ HisCount WRITE setHisCount)

public:
    using TItemClickEvent = std::function<void(TFileHistory *Sender)>;

    explicit TFileHistory(QObject *owner = nullptr);
    ~TFileHistory() override;

    // Writing History or HisCount leaves the menu as it is.
    const std::vector<std::string> &History() const { return m_list.names(); }
    void setHistory(const std::vector<std::string> &history) { m_list.setNames(history); }

    QMenuBar *Menu() const { return m_menu; }
    void setMenu(QMenuBar *menu) { m_menu = menu; }

    // Found by object name among the items of the menu bar's first menu.
    QAction *AfterMenuItem() const { return m_afterMenuItem; }
    void setAfterMenuItem(QAction *item) { m_afterMenuItem = item; }

    bool BreakAfter() const { return m_breakAfter; }
    void setBreakAfter(bool on) { m_breakAfter = on; }
    bool BreakBefore() const { return m_breakBefore; }
    void setBreakBefore(bool on) { m_breakBefore = on; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    std::int16_t HisCount() const { return m_list.hisCount(); }
    void setHisCount(std::int16_t count) { m_list.setHisCount(count); }

    const TItemClickEvent &OnItemClick() const { return m_onItemClick; }
    void setOnItemClick(TItemClickEvent handler) { m_onItemClick = std::move(handler); }

    // The file name of the entry chosen last.
    const std::string &Selected() const { return m_selected; }

    // Position of the submenu in the first menu, -1 while there is none.
    int SubmenuIndex() const { return m_submenuIndex; }
    QMenu *submenu() const { return m_submenu; }

    // The list's rules are HistoryList's; these rebuild the menu whenever
    // the list took the name or the file.
    void AddFile(const std::string &name);
    void SaveHistory(const std::string &path) const;
    void LoadHistory(const std::string &path);

    // Removes the block of an earlier build and, when there are names,
    // inserts the submenu (with its separators) after AfterMenuItem. When
    // that item is not in the first menu, the block goes to the end of it;
    // without a menu bar or a first menu nothing is shown.
    void BuildMenu();
    // Position just after `item` in the first menu, -1 when not there.
    int FindMenuIndex(const QAction *item) const;
    void ItemClicked(QAction *entry);
    static std::string FileFromCaption(const std::string &caption);

Q_SIGNALS:
    // Sent after OnItemClick, for owners that prefer a connection.
    void itemClick(TFileHistory *Sender);

private:
    QMenu *firstMenu() const;
    void removeBlock();
    QAction *newSeparator();

    HistoryList m_list;
    QPointer<QMenuBar> m_menu;
    QPointer<QAction> m_afterMenuItem;
    bool m_breakAfter = false;
    bool m_breakBefore = false;
    QString m_caption;
    TItemClickEvent m_onItemClick;
    std::string m_selected;
    int m_submenuIndex = -1;

    // The block of the last build and the menu that holds it.
    QPointer<QMenu> m_host;
    QPointer<QMenu> m_submenu;
    QPointer<QAction> m_breakBeforeItem;
    QPointer<QAction> m_breakAfterItem;
};
