// Test main for suites that create widgets: one QApplication for the whole
// program, on the offscreen platform unless a display was asked for.
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a runtime folder of the user's own, which a root shell or a
    // CI run lacks; the tests' own keeps Qt from saying so at every start.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", LARK_TEST_RUNTIME_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The forms are tested with the fonts the tool itself uses.
    installFontSubstitutes();
    return RUN_ALL_TESTS();
}
