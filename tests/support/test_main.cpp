#include "tests/support/prompt_script.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs inside one application object on the offscreen platform.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    FailUnscriptedPrompts();
    return RUN_ALL_TESTS();
}
