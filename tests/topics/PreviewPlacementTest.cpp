/*
 * Checks previewPlacement against a table of main-window rectangles, preview sizes and screens.
 * Each case names the expected rectangle, and every result must also lie wholly inside its screen.
 * The expected values show an 8-pixel gap beside the main window. For example, a main window
 * ending at x 500 puts the preview at x 508, and 508 + 860 = 1368 fits within 1400.
 */
#include "topics/PreviewPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char *what;
    QRect mainWindow;
    QSize preview;
    QRect screen;
    QRect expected;
};

// A 1400 x 900 screen, and a second one to its right.
const QRect screen(0, 0, 1400, 900);
// Placed at x 1400, it tests coordinates away from the origin.
const QRect second(1400, 0, 1280, 1024);

// Worked numbers: the left case gives 900 - 8 - 860 = 32. For width 735, the right side would end
// at 743 + 860 = 1603 > 1400, and no room is left on the left. The moved-up case gives 900 - 560 =
// 340. The second screen gives 1500 + 300 + 8 = 1808.
const PlacementCase cases[] = {
    {"beside on the right where it fits", {0, 0, 500, 400}, {860, 560}, screen, {508, 0, 860, 560}},
    {"on the left when the right is too narrow",
     {900, 100, 480, 400},
     {860, 560},
     screen,
     {32, 100, 860, 560}},
    {"over the main window when neither side fits",
     {0, 0, 735, 400},
     {860, 560},
     screen,
     {0, 0, 860, 560}},
    {"over a maximized main window", screen, {860, 560}, screen, {0, 0, 860, 560}},
    {"moved up to stay on the screen",
     {0, 600, 300, 250},
     {860, 560},
     screen,
     {308, 340, 860, 560}},
    {"cut to a screen smaller than it", {0, 0, 200, 200}, {1600, 1000}, screen, {0, 0, 1400, 900}},
    {"on the main window's own screen",
     {1500, 50, 300, 300},
     {860, 560},
     second,
     {1808, 50, 860, 560}},
};

TEST(PreviewPlacement, OpensWhollyOnTheScreenBesideOrOverTheMainWindow)
{
    for (const PlacementCase &c : cases) {
        const QRect placed = previewPlacement(c.mainWindow, c.preview, c.screen);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(c.screen.contains(placed)) << c.what;
    }
}

} // namespace
