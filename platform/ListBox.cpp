#include "platform/ListBox.h"

#include <QMouseEvent>

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty())
            emit Click();
    });
    // A click that leaves the selection as it was still counts; a click
    // that selected a new line was reported when the selection changed.
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (m_pressedOnSelected)
            emit Click();
    });
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    const auto command = QListWidget::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedOnSelected = index.isValid() && selectionModel()->isSelected(index);
    QListWidget::mousePressEvent(event);
}
