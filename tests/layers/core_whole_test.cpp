#include <gtest/gtest.h>

#include <QFile>
#include <QString>

namespace {

// This program links every core library whole, every object of each, with Qt Core alone: were
// any of them to call into Gui or Widgets, it would not link, or it would load those libraries.
TEST(CoreWholeTest, LoadsNoWindowLibrary) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    EXPECT_TRUE(loaded.contains("libQt6Core"));
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"})
        EXPECT_FALSE(loaded.contains(library)) << library;
}

} // namespace
