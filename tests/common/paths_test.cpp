#include "common/paths.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* path;
    const char* folder;
    const char* file;
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsAtTheLastSlash) {
    QString folder = QStringLiteral("old"), file = QStringLiteral("old");
    SplitPath(QString::fromUtf8(GetParam().path), folder, file);
    EXPECT_EQ(folder.toStdString(), GetParam().folder);
    EXPECT_EQ(file.toStdString(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitPathTest,
    ::testing::Values(SplitCase{"/vb/APP.VBP", "/vb/", "APP.VBP"}, SplitCase{"/vb/", "/vb/", ""},
                      SplitCase{"APP.VBP", "", "APP.VBP"}, SplitCase{"C:APP.VBP", "", "C:APP.VBP"},
                      SplitCase{"C:\\VB\\APP.VBP", "", "C:\\VB\\APP.VBP"}, SplitCase{"/", "/", ""},
                      SplitCase{"", "", ""}, SplitCase{"a/b/c/d.frm", "a/b/c/", "d.frm"},
                      SplitCase{"../COMMON/ABOUT.FRM", "../COMMON/", "ABOUT.FRM"}));

TEST(AppPathTest, KeepsNoClosingSlash) {
    SetAppPath(QStringLiteral("/opt/lexicant/"));
    EXPECT_EQ(AppPath(), QStringLiteral("/opt/lexicant"));
    EXPECT_EQ(AppFile(QStringLiteral("user.fil")), QStringLiteral("/opt/lexicant/user.fil"));
}

// Names on disk are bytes: every byte string comes back whole from its text, a UTF-8 name reads
// as its characters, and each byte that is not UTF-8 is shown as U+FFFD.
TEST(NativePathTest, EveryNameComesBackToItsBytes) {
    const struct {
        QByteArray bytes;
        const char16_t* shown;
    } cases[] = {
        {"plain/Name.bas", u"plain/Name.bas"},
        {"caf\xC3\xA9.bas", u"caf\u00e9.bas"},
        {"caf\xE9.bas", u"caf\ufffd.bas"},
        {"/d\xFF/\x80\x81", u"/d\ufffd/\ufffd\ufffd"},
        {"\xF0\x90\x82\x80", u"\U00010080"},     // a pair whose second half lies among the marks
        {"\xED\xB2\x80", u"\ufffd\ufffd\ufffd"}, // an encoded surrogate is not UTF-8
        {"\xC0\xAF\xE2\x82", u"\ufffd\ufffd\ufffd\ufffd"}, // overlong, then cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString path = PathFromNative(c.bytes);
        EXPECT_EQ(NativePath(path), c.bytes);
        EXPECT_EQ(DisplayPath(path), QString::fromUtf16(c.shown));
    }
}

} // namespace
