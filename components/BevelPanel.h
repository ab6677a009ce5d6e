#pragma once

#include <QWidget>

// A panel with an outer and an inner one-pixel bevel drawn under its
// children, which keep their places from the panel's top-left corner.
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    enum Bevel { NoBevel, Lowered, Raised };
    Q_ENUM(Bevel)

    explicit BevelPanel(QWidget *parent = nullptr);

    Bevel bevelInner() const { return m_inner; }
    Bevel bevelOuter() const { return m_outer; }
    void setBevels(Bevel inner, Bevel outer);

    // The fill; the palette's button colour until set.
    QColor color() const;
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_inner = NoBevel;
    Bevel m_outer = Raised;
    QColor m_color;
};
