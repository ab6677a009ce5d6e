#pragma once

#include <QListWidget>

// A list of single selection that reports a click as the tool's list
// handlers expect: Click is emitted when a line becomes selected, by mouse or
// keys, and again when the selected line is clicked; and once a line is
// selected, one stays selected (Ctrl+click does not clear it).
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

signals:
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_pressedOnSelected = false;
};
