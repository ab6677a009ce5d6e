#pragma once

#include <QListWidget>
#include <QStringList>
#include <QTest>

// The lines of a list box, top to bottom.
inline QStringList lines(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// Clicks a line as the user does, so the list's own selection signals run.
inline void clickLine(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
