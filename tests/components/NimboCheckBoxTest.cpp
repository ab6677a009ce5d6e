/*
 * Tests for TNimboCheckBox, a Qt check box widget. They cover its defaults, the link from name to
 * caption, the property and signal names listed in its type info, glyph state and tab focus, and
 * where it draws. Drawing tests build a box with paintedBox, grab it with render and find non-fill
 * pixels with unfilledColumns. Input tests use the ShownBox fixture, which places the box between
 * two line edits in an active window so that clicks, keys and Tab can move focus. EventCounts
 * tallies the box's signals while an action runs.
 */
#include "components/nimbocheckbox/nimbocheckbox.h"
#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMetaMethod>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QColor Fill(255, 0, 255);     // the box's Color in the drawing tests
const QColor Underneath(0, 255, 0); // what shows where the box paints nothing
// Set as the palette's WindowText, so caption pixels differ from both Fill and Underneath.
const QColor TextColour(0, 0, 0);

// Counts every event the box raises.
struct EventCounts {
    int click = 0, enter = 0, exit = 0, keyDown = 0, keyPress = 0, keyUp = 0, mouseDown = 0,
        mouseUp = 0;
    QObject context; // the counting ends with the counts

    // A new EventCounts starts every tally at zero. Because context is the receiver, each
    // connection is cut when this object is destroyed, so a lambda never touches a dead this.
    explicit EventCounts(TNimboCheckBox *box)
    {
        QObject::connect(box, &TNimboCheckBox::OnClick, &context, [this] { ++click; });
        QObject::connect(box, &TNimboCheckBox::OnEnter, &context, [this] { ++enter; });
        QObject::connect(box, &TNimboCheckBox::OnExit, &context, [this] { ++exit; });
        QObject::connect(box, &TNimboCheckBox::OnKeyDown, &context, [this] { ++keyDown; });
        QObject::connect(box, &TNimboCheckBox::OnKeyPress, &context, [this] { ++keyPress; });
        QObject::connect(box, &TNimboCheckBox::OnKeyUp, &context, [this] { ++keyUp; });
        QObject::connect(box, &TNimboCheckBox::OnMouseDown, &context, [this] { ++mouseDown; });
        QObject::connect(box, &TNimboCheckBox::OnMouseUp, &context, [this] { ++mouseUp; });
    }
};

// A box between two edits in an active window, so focus can move.
class ShownBox : public ::testing::Test {
protected:
    // The widgets are created in the order edit, box, edit, which Qt's default tab chain follows,
    // so Tab runs before → box → after.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 90);
        before = new QLineEdit(window.get());
        before->setGeometry(10, 5, 100, 20);
        box = new TNimboCheckBox(window.get());
        box->move(10, 35);
        // setName also sets the caption to "CheckBox1".
        box->setName(QStringLiteral("CheckBox1"));
        after = new QLineEdit(window.get());
        after->setGeometry(10, 60, 100, 20);
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        // Focus can only move inside an active window; without this wait the focus checks could
        // run before activation and fail at random.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        before->setFocus(Qt::OtherFocusReason);
        // Every ShownBox test starts with the focus on before, not on the box.
        ASSERT_TRUE(before->hasFocus());
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    TNimboCheckBox *box = nullptr;
    QLineEdit *after = nullptr;
};

// A box alone, painted with colours that tell its parts apart.
std::unique_ptr<TNimboCheckBox> paintedBox(TNimboCheckBox::TLeftRight alignment,
                                           const QString &caption = QString())
{
    auto box = std::make_unique<TNimboCheckBox>();
    // Window is set to Underneath so any pixel the box leaves unpainted can be told apart from its
    // Fill body.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Underneath);
    palette.setColor(QPalette::WindowText, TextColour);
    box->setPalette(palette);
    box->setColor(Fill);
    box->setAlignment(alignment);
    box->setCaption(caption);
    return box;
}

QImage render(QWidget &widget)
{
    // grab renders the widget off screen. Converting to RGB32 drops alpha, so pixelColor compares
    // equal to the plain test colours.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Columns in [fromX, toX) of rows 1..h-2 that hold anything but the fill.
std::vector<int> unfilledColumns(const QImage &image, int fromX, int toX)
{
    // The top and bottom rows are skipped, and each column is recorded once, at its first non-fill
    // pixel.
    std::vector<int> columns;
    for (int x = fromX; x < toX; ++x)
        for (int y = 1; y < image.height() - 1; ++y)
            if (image.pixelColor(x, y) != Fill) {
                columns.push_back(x);
                break;
            }
    return columns;
}

} // namespace

TEST(NimboCheckBox, NewBoxTakesItsCaptionFromItsName)
{
    QWidget parent;
    TNimboCheckBox box(&parent);
    // Defaults: 120×15, colour taken from the parent's Button role, right-justified, unchecked,
    // empty caption and reachable by Tab.
    EXPECT_EQ(box.size(), QSize(120, 15));
    EXPECT_EQ(box.color(), parent.palette().color(QPalette::Button));
    EXPECT_TRUE(box.isControlEnabled());
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.alignment(), TNimboCheckBox::taRightJustify);
    EXPECT_TRUE(box.caption().isEmpty());
    EXPECT_EQ(box.glyphState(), TNimboCheckBox::GlyphState());
    EXPECT_TRUE(box.focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(box.isEnabled());

    box.setCaption(QStringLiteral("Something else"));
    box.setName(QStringLiteral("CheckBox1"));
    EXPECT_EQ(box.objectName(), QStringLiteral("CheckBox1"));
    // setName copies the name into the caption, replacing "Something else".
    EXPECT_EQ(box.caption(), QStringLiteral("CheckBox1"));

    // Setting the same name again still replaces a caption set since.
    box.setCaption(QStringLiteral("Changed"));
    box.setName(QStringLiteral("CheckBox1"));
    EXPECT_EQ(box.caption(), QStringLiteral("CheckBox1"));

    // Plain setObjectName also updates the caption, so the caption follows every rename.
    box.setObjectName(QStringLiteral("Renamed"));
    EXPECT_EQ(box.caption(), QStringLiteral("Renamed"));
}

TEST(NimboCheckBox, EveryPublishedPropertyAndEventIsReachable)
{
    TNimboCheckBox box;
    const QMetaObject *meta = box.metaObject();
    // Type info entries before "Caption" belong to the base widget and are skipped; every entry
    // from "Caption" on must be reachable through Qt's meta system.
    const std::string firstOwn = "Caption";
    bool own = false;
    int checked = 0;
    for (const PropInfo &prop : nimboCheckBoxTypeInfo().Props) {
        own = own || prop.Name == firstOwn;
        if (!own)
            continue; // Name, Tag, Left... are QWidget's own business
        ++checked;
        // tkMethod entries are events and must exist as signals of the same name; all other
        // entries must be Qt properties.
        if (prop.PropTypeKind == TTypeKind::tkMethod) {
            bool found = false;
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                found = found || (method.methodType() == QMetaMethod::Signal &&
                                  method.name() == QByteArray::fromStdString(prop.Name));
            }
            EXPECT_TRUE(found) << "no signal " << prop.Name;
        } else {
            EXPECT_GE(meta->indexOfProperty(prop.Name.c_str()), 0) << "no property " << prop.Name;
        }
    }
    // Exactly 17 entries are checked, so an entry added or removed from "Caption" on shows up
    // here.
    EXPECT_EQ(checked, 17);

    // The "Enabled" property drives the box's own enabled flag; the widget itself stays enabled.
    EXPECT_TRUE(box.setProperty("Enabled", false));
    EXPECT_FALSE(box.isControlEnabled());
    EXPECT_TRUE(box.isEnabled());
    // Alignment also accepts the enum's name as a string.
    EXPECT_TRUE(box.setProperty("Alignment", QStringLiteral("taLeftJustify")));
    EXPECT_EQ(box.alignment(), TNimboCheckBox::taLeftJustify);
}

TEST(NimboCheckBox, GlyphStateFollowsTheLastWrites)
{
    struct Case {
        std::function<void(TNimboCheckBox &)> writes;
        bool enabled;
        bool checked;
        TNimboCheckBox::GlyphState glyph;
        bool tabStop;
    };
    using G = TNimboCheckBox;
    // glyphState ORs the GlyphChecked and GlyphInactive flags. Disabling removes TabFocus and
    // keeps the checked state; enabling again restores both the tab stop and the glyph without the
    // inactive flag.
    const Case cases[] = {
        {[](G &b) { b.setChecked(true); }, true, true, G::GlyphChecked, true},
        {[](G &b) { b.setControlEnabled(false); }, false, false, G::GlyphInactive, false},
        {[](G &b) {
             b.setChecked(true);
             b.setControlEnabled(false);
         },
         false, true, G::GlyphChecked | G::GlyphInactive, false},
        {[](G &b) {
             b.setControlEnabled(false);
             b.setChecked(true);
             b.setChecked(false);
         },
         false, false, G::GlyphInactive, false},
        {[](G &b) {
             b.setChecked(true);
             b.setControlEnabled(false);
             b.setControlEnabled(true);
         },
         true, true, G::GlyphChecked, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TNimboCheckBox box;
        cases[i].writes(box);
        EXPECT_EQ(box.isControlEnabled(), cases[i].enabled);
        EXPECT_EQ(box.isChecked(), cases[i].checked);
        EXPECT_EQ(box.glyphState(), cases[i].glyph);
        EXPECT_EQ(bool(box.focusPolicy() & Qt::TabFocus), cases[i].tabStop);
    }
}

TEST(NimboCheckBox, GlyphSitsInTheBoxForEitherAlignment)
{
    struct Case {
        TNimboCheckBox::TLeftRight alignment;
        int boxLeft;
        int boxRight; // excluded
    };
    // In a 120-pixel box the glyph box is 14 pixels wide: at x 1..14 when right-justified, or at x
    // 105..119 at the far right when left-justified.
    const Case cases[] = {{TNimboCheckBox::taRightJustify, 1, 15},
                          {TNimboCheckBox::taLeftJustify, 105, 120}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alignment);
        auto box = paintedBox(c.alignment);
        // A QRect built from two points includes both corners, so the right edge is boxRight - 1;
        // rows 1..14 of the 15 are used.
        EXPECT_EQ(box->boxRect(), QRect(QPoint(c.boxLeft, 1), QPoint(c.boxRight - 1, 14)));
        const QImage image = render(*box);
        // With no caption, any non-fill column from x 1 on belongs to the glyph.
        const std::vector<int> columns = unfilledColumns(image, 1, image.width());
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(columns.front(), c.boxLeft);
        EXPECT_LT(columns.back(), c.boxRight);
        EXPECT_GT(columns.size(), 5u) << "the glyph should span most of the box";
    }
}

TEST(NimboCheckBox, TopRowAndLeftColumnAreLeftUnpainted)
{
    for (auto alignment : {TNimboCheckBox::taRightJustify, TNimboCheckBox::taLeftJustify}) {
        SCOPED_TRACE(alignment);
        auto box = paintedBox(alignment);
        const QImage image = render(*box);
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, 0), Underneath) << "x " << x;
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixelColor(0, y), Underneath) << "y " << y;
        // The fill reaches the right and bottom edges.
        const int fillX = alignment == TNimboCheckBox::taRightJustify ? image.width() - 1 : 20;
        EXPECT_EQ(image.pixelColor(fillX, image.height() - 1), Fill);
    }
}

TEST(NimboCheckBox, CaptionStartsBesideTheBoxOrAtTheLeft)
{
    struct Case {
        TNimboCheckBox::TLeftRight alignment;
        int searchFrom;
        int searchTo;
        int captionX;
    };
    // A right-justified caption starts at x 18, three pixels past the glyph box ending at 15; a
    // left-justified one starts at x 1 and is searched only left of the glyph at 105.
    const Case cases[] = {{TNimboCheckBox::taRightJustify, 15, 120, 18},
                          {TNimboCheckBox::taLeftJustify, 1, 105, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alignment);
        auto box = paintedBox(c.alignment, QStringLiteral("WWW"));
        // The first inked column must fall within one 'W' advance of the caption's start.
        const int advance = box->fontMetrics().horizontalAdvance(QLatin1Char('W'));
        const std::vector<int> columns = unfilledColumns(render(*box), c.searchFrom, c.searchTo);
        // Drawn at its top-left corner, not on its baseline: the capitals show.
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(columns.front(), c.captionX);
        EXPECT_LT(columns.front(), c.captionX + advance);
    }
}

TEST(NimboCheckBox, ThreeLooksOfTheGlyph)
{
    auto glyph = [](bool enabled, bool checked) {
        auto box = paintedBox(TNimboCheckBox::taRightJustify);
        box->setControlEnabled(enabled);
        box->setChecked(checked);
        // Only the glyph box is cut out, so caption and outline pixels play no part in the
        // comparison.
        return render(*box).copy(box->boxRect());
    };
    const QImage unchecked = glyph(true, false);
    const QImage checked = glyph(true, true);
    const QImage inactive = glyph(false, false);
    const QImage inactiveChecked = glyph(false, true);
    EXPECT_NE(unchecked, checked);
    EXPECT_NE(unchecked, inactive);
    EXPECT_NE(checked, inactiveChecked);
    EXPECT_NE(inactive, inactiveChecked);
}

TEST_F(ShownBox, FocusOutlineIsDrawnOnlyWithTheFocus)
{
    struct Case {
        TNimboCheckBox::TLeftRight alignment;
        QPoint corners[4];
        QPoint outside;
    };
    // Right-justified, the outline frames x 18..119; left-justified, it frames x 1..104, rows
    // 1..14 in both.
    const Case cases[] = {
        {TNimboCheckBox::taRightJustify, {{18, 1}, {119, 1}, {119, 14}, {18, 14}}, {17, 7}},
        {TNimboCheckBox::taLeftJustify, {{1, 1}, {104, 1}, {104, 14}, {1, 14}}, {103, 7}},
    };
    box->setColor(Fill);
    // With no caption, the black pixels on row 1 can only come from the focus outline.
    box->setCaption(QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alignment);
        box->setAlignment(c.alignment);

        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box->hasFocus());
        QImage image = render(*box);
        for (const QPoint &corner : c.corners)
            EXPECT_EQ(image.pixelColor(corner), QColor(Qt::black))
                << corner.x() << "," << corner.y();
        // Inside the outline it stays filled, and the line is dotted.
        EXPECT_EQ(image.pixelColor(c.outside), Fill);
        int black = 0;
        // The outline is counted as dotted when its top edge has more than two black pixels but
        // fewer than its width.
        for (int x = c.corners[0].x(); x <= c.corners[1].x(); ++x)
            black += image.pixelColor(x, 1) == QColor(Qt::black);
        EXPECT_GT(black, 2);
        EXPECT_LT(black, c.corners[1].x() - c.corners[0].x());

        // Once the focus moves to after, the outline goes and every corner shows Fill again.
        after->setFocus(Qt::TabFocusReason);
        image = render(*box);
        for (const QPoint &corner : c.corners)
            EXPECT_EQ(image.pixelColor(corner), Fill) << corner.x() << "," << corner.y();
    }
}

TEST_F(ShownBox, SettersPaintAtOnceButTheNameSetterDoesNot)
{
    int paints = 0;
    struct PaintCounter : QObject {
        int *count;
        explicit PaintCounter(int *c) : count(c) {}
        // The filter counts Paint events on the box and returns false, so the box still paints
        // normally.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    box->installEventFilter(&counter);

    struct Case {
        const char *what;
        std::function<void()> write;
        bool paints;
    };
    const Case cases[] = {
        {"Caption", [&] { box->setCaption(QStringLiteral("x")); }, true},
        {"Alignment", [&] { box->setAlignment(TNimboCheckBox::taLeftJustify); }, true},
        {"Enabled", [&] { box->setControlEnabled(false); }, true},
        {"Checked", [&] { box->setChecked(true); }, true},
        {"Color", [&] { box->setColor(Qt::red); }, true},
        {"name", [&] { box->setName(QStringLiteral("CheckBox2")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Pending paints from setup or the previous case are flushed first. Nothing is processed
        // between write and check, so only a paint delivered during the setter itself counts.
        QApplication::processEvents();
        paints = 0;
        c.write();
        EXPECT_EQ(paints > 0, c.paints);
    }
}

TEST_F(ShownBox, MouseSpaceAndEnabledFlag)
{
    enum Action { LeftClick, RightClick, LeftPressReleaseOutside, Space };
    struct Case {
        const char *what;
        bool enabled;
        bool focused; // the box holds the focus before the action
        Action action;
        bool toggled;
        int clicks, mouseDowns, mouseUps, keyDowns;
        bool focusOnBox; // afterwards
    };
    // Right-clicks, releases outside the box and clicks on a disabled box still raise OnMouseDown
    // and OnMouseUp, but they neither toggle nor raise OnClick. Only an enabled left click takes
    // the focus. Space toggles only when enabled and raises one key down and one key up either
    // way.
    const Case cases[] = {
        {"left click", true, false, LeftClick, true, 1, 1, 1, 0, true},
        {"right click", true, false, RightClick, false, 0, 1, 1, 0, false},
        {"press in, release out", true, false, LeftPressReleaseOutside, false, 0, 1, 1, 0, false},
        {"left click, not enabled", false, false, LeftClick, false, 0, 1, 1, 0, false},
        {"left click on a focused box, not enabled", false, true, LeftClick, false, 0, 1, 1, 0,
         true},
        {"space", true, true, Space, true, 0, 0, 0, 1, true},
        {"space, not enabled", false, true, Space, false, 0, 0, 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first resets to unchecked and enabled, so the focus can be placed before the
        // case's own enabled flag is applied.
        box->setChecked(false);
        box->setControlEnabled(true);
        if (c.focused)
            box->setFocus(Qt::TabFocusReason);
        else
            before->setFocus(Qt::TabFocusReason);
        // Disabling keeps the focus where it is.
        box->setControlEnabled(c.enabled);
        ASSERT_EQ(box->hasFocus(), c.focused);

        // The counters are attached after the focus setup, so only the action itself is counted.
        EventCounts counts(box);
        const QPoint inside(60, 7);
        switch (c.action) {
        case LeftClick:
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, inside);
            break;
        case RightClick:
            QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, inside);
            break;
        case LeftPressReleaseOutside:
            QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, inside);
            // (60, 40) lies below the 15-pixel-high box, so the release happens outside it.
            QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
            break;
        case Space:
            QTest::keyClick(box, Qt::Key_Space);
            break;
        }
        EXPECT_EQ(box->isChecked(), c.toggled);
        EXPECT_EQ(counts.click, c.clicks);
        EXPECT_EQ(counts.mouseDown, c.mouseDowns);
        EXPECT_EQ(counts.mouseUp, c.mouseUps);
        EXPECT_EQ(counts.keyDown, c.keyDowns);
        EXPECT_EQ(counts.keyUp, c.keyDowns);
        EXPECT_EQ(box->hasFocus(), c.focusOnBox);
    }
}

TEST_F(ShownBox, ClickTogglesBeforeRaisingOnClickAndThenTakesTheFocus)
{
    std::vector<std::string> order;
    QObject::connect(box, &TNimboCheckBox::OnMouseDown, [&] { order.push_back("down"); });
    QObject::connect(box, &TNimboCheckBox::OnClick, [&] {
        order.push_back(box->isChecked() ? "click checked" : "click unchecked");
    });
    QObject::connect(box, &TNimboCheckBox::OnEnter, [&] { order.push_back("enter"); });
    QObject::connect(box, &TNimboCheckBox::OnMouseUp, [&] { order.push_back("up"); });

    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The box toggles before OnClick fires, and the focus (OnEnter) comes after OnClick but before
    // OnMouseUp.
    EXPECT_EQ(order, (std::vector<std::string>{"down", "click checked", "enter", "up"}));

    order.clear();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The box already holds the focus, so the second click raises no OnEnter.
    EXPECT_EQ(order, (std::vector<std::string>{"down", "click unchecked", "up"}));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(ShownBox, TabChainHoldsTheBoxOnlyWhileEnabled)
{
    EventCounts counts(box);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    // Tabbing in raises OnEnter once; tabbing out raises OnExit once.
    EXPECT_EQ(counts.enter, 1);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(counts.exit, 1);

    // A disabled box drops out of the tab chain, so Tab jumps from before to after and raises no
    // OnEnter.
    box->setControlEnabled(false);
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(counts.enter, 1);

    box->setControlEnabled(true);
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(ShownBox, KeysRaiseTheirEvents)
{
    box->setFocus(Qt::TabFocusReason);
    EventCounts counts(box);
    QChar pressed;
    // OnKeyPress carries the typed character, a lowercase 'a' since no Shift is held; letter keys
    // do not toggle the box.
    QObject::connect(box, &TNimboCheckBox::OnKeyPress, [&](QChar key) { pressed = key; });
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(counts.keyDown, 1);
    EXPECT_EQ(counts.keyPress, 1);
    EXPECT_EQ(counts.keyUp, 1);
    EXPECT_EQ(pressed, QLatin1Char('a'));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(ShownBox, RightClickOpensThePopUpMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    box->setPopUpMenu(&menu);
    // The PopUpMenu property hands back the same QMenu pointer that was set.
    EXPECT_EQ(box->property("PopUpMenu").value<QMenu *>(), &menu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    EXPECT_TRUE(menu.isVisible());
    // Closing the menu keeps it from staying open past the test.
    menu.close();
}

TEST(NimboCheckBox, ShowHintComesFromTheParentUntilSet)
{
    QWidget parent;
    // The parent's dynamic "ShowHint" property is read at each call to showHint, so a change made
    // after construction is seen.
    parent.setProperty("ShowHint", false);
    TNimboCheckBox box(&parent);
    EXPECT_TRUE(box.parentShowHint());
    EXPECT_FALSE(box.showHint());
    parent.setProperty("ShowHint", true);
    EXPECT_TRUE(box.showHint());

    // Setting ShowHint on the box clears parentShowHint, and from then on the parent's value no
    // longer applies.
    box.setShowHint(false);
    EXPECT_FALSE(box.parentShowHint());
    EXPECT_FALSE(box.showHint());

    TNimboCheckBox alone;
    // A box with no parent reports true.
    EXPECT_TRUE(alone.showHint()) << "without a parent's setting, tool tips show as usual";
}
