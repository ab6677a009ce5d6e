#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The self-painting check box that the tool documents.
class TNimboCheckBox : public QWidget {
    Q_OBJECT

public:
    enum TLeftRight { taLeftJustify, taRightJustify };
    Q_ENUM(TLeftRight)

    explicit TNimboCheckBox(QWidget *owner = nullptr);

private:
    QString m_caption;
    TLeftRight m_alignment = taRightJustify;
    bool m_enabled = true;
    bool m_checked = false;
    QColor m_color;
    unsigned m_glyphState = 0;
};
