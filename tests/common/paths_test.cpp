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

} // namespace
