#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

// The self-painting check box that the tool documents: a platform check-box
// glyph, a caption beside it and a dotted focus outline around the caption.
//
// The box keeps an enabled flag of its own (property Enabled). The widget
// itself stays enabled, so a box that is "not enabled" still raises its mouse
// and key events and keeps the focus it has; it only stops toggling on click
// and on the space bar, greys its glyph and leaves the tab chain.
class TNimboCheckBox : public QWidget {
    Q_OBJECT

    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(TLeftRight Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool Enabled READ isControlEnabled WRITE setControlEnabled)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ parentShowHint WRITE setParentShowHint)
    Q_PROPERTY(QMenu *PopUpMenu READ popUpMenu WRITE setPopUpMenu)
    Q_PROPERTY(QFont Font READ font WRITE setFont)

public:
    enum TLeftRight { taLeftJustify, taRightJustify };
    Q_ENUM(TLeftRight)

    // What the glyph is drawn with; follows Checked and Enabled as last
    // written through their setters.
    enum GlyphFlag { GlyphChecked = 0x1, GlyphInactive = 0x2 };
    Q_DECLARE_FLAGS(GlyphState, GlyphFlag)

    explicit TNimboCheckBox(QWidget *owner = nullptr);

    // Renames the component; the caption becomes the new name, unpainted.
    void setName(const QString &name);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    TLeftRight alignment() const { return m_alignment; }
    void setAlignment(TLeftRight alignment);

    bool isControlEnabled() const { return m_enabled; }
    void setControlEnabled(bool enabled);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // ShowHint follows the parent's ShowHint property (or shows tool tips when
    // the parent has none) while ParentShowHint is set; setting ShowHint
    // clears ParentShowHint.
    bool showHint() const;
    void setShowHint(bool show);
    bool parentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool fromParent);

    QMenu *popUpMenu() const { return m_popUpMenu; }
    void setPopUpMenu(QMenu *menu);

    GlyphState glyphState() const { return m_glyphState; }

    // Where the glyph goes for the current size and alignment.
    QRect boxRect() const;

    // The click operation: toggles, raises OnClick and takes the focus, or
    // does nothing while the box is not enabled.
    void click();

signals:
    void OnClick();
    void OnEnter();
    void OnExit();
    void OnKeyDown(int key, Qt::KeyboardModifiers shift);
    void OnKeyPress(QChar key);
    void OnKeyUp(int key, Qt::KeyboardModifiers shift);
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void paintControl(QPainter &painter);
    void drawGlyph(QPainter &painter, const QRect &box);
    void drawFocusOutline(QPainter &painter);
    void updateFocusPolicy();

    QString m_caption;
    TLeftRight m_alignment = taRightJustify;
    bool m_enabled = true;
    bool m_checked = false;
    QColor m_color;
    GlyphState m_glyphState;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    bool m_leftPressed = false;
    QPointer<QMenu> m_popUpMenu;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TNimboCheckBox::GlyphState)
