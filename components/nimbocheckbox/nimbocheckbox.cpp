/*
 * A self-drawn check box, with a caption on one side and a style-drawn check glyph in a square on
 * the other, as the alignment chooses. Its state is m_checked and m_enabled plus the derived
 * m_glyphState flags, which the setters keep in step and the painting reads. A left press then
 * release inside the widget, or Space, toggles the check. Mouse, key and focus events go out
 * through the On... signals, and the caption follows the object name.
 */
#include "components/nimbocheckbox/nimbocheckbox.h"

#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

// The build fails if the class changes size without the constant changing with it.
static_assert(sizeof(TNimboCheckBox) == NimboCheckBoxInstanceSize,
              "NimboCheckBoxInstanceSize must be sizeof(TNimboCheckBox): the type report "
              "of either program shows it");

TNimboCheckBox::TNimboCheckBox(QWidget *owner) : QWidget(owner)
{
    // At 120 by 15 the glyph box runs from (105, 1) to (119, 14).
    resize(120, 15);
    // The colour is stored here, so later palette changes no longer reach the fill.
    m_color = palette().color(QPalette::Button);
    updateFocusPolicy();
    // A rename through QObject must replace the caption just as setName does.
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString &name) { m_caption = name; });
}

void TNimboCheckBox::setName(const QString &name)
{
    setObjectName(name);
    // The objectNameChanged connection also sets the caption. Assigning here as well covers a name
    // equal to the current one, for which no change signal is expected.
    m_caption = name;
}

void TNimboCheckBox::setCaption(const QString &caption)
{
    m_caption = caption;
    // repaint paints at once instead of scheduling an update.
    repaint();
}

void TNimboCheckBox::setAlignment(TLeftRight alignment)
{
    m_alignment = alignment;
    repaint();
}

void TNimboCheckBox::setControlEnabled(bool enabled)
{
    m_enabled = enabled;
    // The glyph flags are rebuilt from both states: inactive when disabled, plus checked taken
    // from m_checked.
    m_glyphState = enabled ? GlyphState() : GlyphState(GlyphInactive);
    if (m_checked)
        m_glyphState |= GlyphChecked;
    updateFocusPolicy();
    repaint();
}

void TNimboCheckBox::setChecked(bool checked)
{
    m_checked = checked;
    // The same rebuild as setControlEnabled, with the roles of the two states swapped.
    m_glyphState = checked ? GlyphState(GlyphChecked) : GlyphState();
    if (!m_enabled)
        m_glyphState |= GlyphInactive;
    repaint();
}

void TNimboCheckBox::setColor(const QColor &color)
{
    m_color = color;
    repaint();
}

bool TNimboCheckBox::showHint() const
{
    // With ParentShowHint off, the box's own flag decides. With it on, the parent's ShowHint
    // property decides when it has one, and the answer is true otherwise, including with no
    // parent.
    if (!m_parentShowHint)
        return m_showHint;
    if (QWidget *parent = parentWidget()) {
        const QVariant fromParent = parent->property("ShowHint");
        if (fromParent.isValid())
            return fromParent.toBool();
    }
    return true;
}

void TNimboCheckBox::setShowHint(bool show)
{
    m_showHint = show;
    // Setting a value of its own stops the box following the parent.
    m_parentShowHint = false;
}

void TNimboCheckBox::setParentShowHint(bool fromParent)
{
    // When following is switched off, the value then in effect is kept, so the hint behaviour does
    // not jump.
    if (!fromParent && m_parentShowHint)
        m_showHint = showHint();
    m_parentShowHint = fromParent;
}

void TNimboCheckBox::setPopUpMenu(QMenu *menu)
{
    m_popUpMenu = menu;
}

QRect TNimboCheckBox::boxRect() const
{
    const int w = width();
    const int h = height();
    // taRightJustify puts the box at the left, from (1, 1) to (h − 1, h − 1), with the caption to
    // its right; otherwise the box takes the right end.
    if (m_alignment == taRightJustify)
        return QRect(QPoint(1, 1), QPoint(h - 1, h - 1));
    return QRect(QPoint(w - h, 1), QPoint(w - 1, h - 1));
}

void TNimboCheckBox::click()
{
    // A disabled box ignores clicks: no toggle, no signal, no focus.
    if (!m_enabled)
        return;
    setChecked(!m_checked);
    // OnClick comes after the toggle, so handlers read the new Checked value.
    emit OnClick();
    setFocus(Qt::MouseFocusReason);
}

void TNimboCheckBox::updateFocusPolicy()
{
    // Out of the tab chain while not enabled, but a box that holds the focus
    // keeps it: the policy change alone never moves the focus.
    setFocusPolicy(m_enabled ? Qt::TabFocus : Qt::NoFocus);
}

bool TNimboCheckBox::event(QEvent *event)
{
    // Tool-tip events are swallowed while hints are off; returning true keeps QWidget from showing
    // one.
    if (event->type() == QEvent::ToolTip && !showHint()) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void TNimboCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintControl(painter);
}

void TNimboCheckBox::paintControl(QPainter &painter)
{
    const int w = width();
    const int h = height();
    const QRect box = boxRect();

    // The top row and the left column stay as the parent left them.
    painter.fillRect(QRect(QPoint(1, 1), QPoint(w - 1, h - 1)), m_color);

    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // In opaque mode the text's background is filled with the box's colour.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(m_color);
    // The caption starts 3 pixels past a left box (h + 3), or at x = 1 when the box is on the
    // right.
    const int captionX = m_alignment == taRightJustify ? h + 3 : 1;
    // The height is at least one font line, so text in a low widget is still laid out from the
    // top.
    const QRect captionArea(captionX, 1, qMax(0, w - captionX), qMax(h, fontMetrics().height()));
    painter.drawText(captionArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    painter.setBackgroundMode(Qt::TransparentMode);

    drawGlyph(painter, box);

    if (hasFocus())
        drawFocusOutline(painter);
}

void TNimboCheckBox::drawGlyph(QPainter &painter, const QRect &box)
{
    QStyleOptionButton option;
    option.rect = box;
    option.direction = layoutDirection();
    option.fontMetrics = fontMetrics();
    option.palette = palette();
    // The glyph takes its state from m_glyphState alone, not from m_checked.
    option.state = m_glyphState.testFlag(GlyphChecked) ? QStyle::State_On : QStyle::State_Off;
    // When inactive, the disabled colour group is used and State_Enabled is left unset.
    if (m_glyphState.testFlag(GlyphInactive))
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    else
        option.state |= QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
}

void TNimboCheckBox::drawFocusOutline(QPainter &painter)
{
    const int w = width();
    const int h = height();
    // The outline surrounds the caption side. At 120 by 15 it runs from x = 1 to 104, just short
    // of the box at 105; right-justified, it runs from 18 to 119.
    const int left = m_alignment == taRightJustify ? h + 3 : 1;
    const int right = m_alignment == taRightJustify ? w - 1 : w - h - 1;
    const QPoint corners[] = {{left, 1}, {right, 1}, {right, h - 1}, {left, h - 1}};

    QPen pen(Qt::black, 1, Qt::DotLine);
    // A cosmetic pen stays one pixel wide whatever the painter's transform.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One line per side, so each side's dot pattern starts on its corner and
    // every corner is drawn.
    for (int i = 0; i < 4; ++i)
        painter.drawLine(corners[i], corners[(i + 1) % 4]);
}

void TNimboCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TNimboCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // m_leftPressed pairs the release with a left press on this widget.
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        if (rect().contains(at))
            click();
    }
    emit OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TNimboCheckBox::keyPressEvent(QKeyEvent *event)
{
    const bool space = event->key() == Qt::Key_Space;
    // Space toggles through setChecked, not click, so it emits no OnClick and leaves the focus as
    // it is.
    if (space && m_enabled)
        setChecked(!m_checked);
    emit OnKeyDown(event->key(), event->modifiers());
    if (!event->text().isEmpty())
        emit OnKeyPress(event->text().at(0));
    if (space)
        event->accept();
    else
        QWidget::keyPressEvent(event); // lets the dialog see Enter and Esc
}

void TNimboCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    emit OnKeyUp(event->key(), event->modifiers());
    // Every key release is reported, Space included.
    QWidget::keyReleaseEvent(event);
}

void TNimboCheckBox::focusInEvent(QFocusEvent *event)
{
    // Repainting at once shows or hides the focus outline.
    repaint();
    // Focus that comes back with the window is no entry into the control.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit OnEnter();
}

void TNimboCheckBox::focusOutEvent(QFocusEvent *event)
{
    repaint();
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit OnExit();
}

void TNimboCheckBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popUpMenu) {
        // The menu pops up at the event's screen position; without one, the event is ignored so
        // the parent can take it.
        m_popUpMenu->popup(event->globalPos());
        event->accept();
    } else {
        event->ignore();
    }
}
