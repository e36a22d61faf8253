#include <QCoreApplication>

#include <gtest/gtest.h>

// The test programs of the code that runs without windows: one core application object, no
// display, no window library.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
