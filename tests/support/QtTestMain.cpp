// Test main for suites that create widgets: one QApplication for the whole
// program, on the offscreen platform unless a display was asked for.
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The forms are tested with the fonts the tool itself uses.
    installFontSubstitutes();
    return RUN_ALL_TESTS();
}
