#include "common/file_system.h"

#include "common/text_lines.h"
#include "common/vb_error.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

class FileLayerTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        QDir(m_workDir.path()).mkpath(QStringLiteral("Proj/Forms"));
        WriteBytes(workFile(QStringLiteral("Proj/Forms/Main.frm")), "main");
        WriteBytes(workFile(QStringLiteral("Proj/Forms/Other.FRM")), "other");
    }
    QString root() const { return m_workDir.path(); }
};

TEST_F(FileLayerTest, ResolvesNamesIgnoringCase) {
    EXPECT_EQ(ResolvePath(root() + "/PROJ/FORMS/MAIN.FRM"), root() + "/Proj/Forms/Main.frm");
    EXPECT_EQ(ResolvePath(root() + "/proj/forms/other.frm"), root() + "/Proj/Forms/Other.FRM");
    EXPECT_TRUE(FileExists(root() + "/proj/FORMS/main.FRM"));
    EXPECT_TRUE(DirExists(root() + "/PROJ/forms"));
    EXPECT_FALSE(FileExists(root() + "/PROJ/forms"));
    EXPECT_FALSE(DirExists(root() + "/proj/forms/main.frm"));
    EXPECT_FALSE(PathExists(root() + "/proj/nothing.frm"));
    EXPECT_FALSE(PathExists(QString()));
}

TEST_F(FileLayerTest, ExactNameWinsAndOtherwiseTheFirstInByteOrder) {
    WriteBytes(workFile(QStringLiteral("Proj/Forms/MAIN.FRM")), "upper");
    // The exact name when it exists...
    EXPECT_EQ(ReadBytes(ResolvePath(root() + "/Proj/Forms/Main.frm")), "main");
    EXPECT_EQ(ReadBytes(ResolvePath(root() + "/Proj/Forms/MAIN.FRM")), "upper");
    // ...otherwise the first of the names equal ignoring case, in byte order ("MAIN" < "Main").
    EXPECT_EQ(ResolvePath(root() + "/Proj/Forms/main.frm"), root() + "/Proj/Forms/MAIN.FRM");
}

TEST_F(FileLayerTest, NewFileInAFolderFoundByCaseKeepsItsName) {
    const QString created = ResolvePath(root() + "/PROJ/FORMS/New.Bas");
    EXPECT_EQ(created, root() + "/Proj/Forms/New.Bas");
    SafeWriter out(root() + "/proj/forms/New.Bas");
    out.device().write("x");
    out.commit();
    EXPECT_TRUE(QFile::exists(root() + "/Proj/Forms/New.Bas"));
}

TEST_F(FileLayerTest, FailuresCarryThePlatformNumbers) {
    const auto numberOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(numberOf([&] { OpenForRead(root() + "/Proj/none.frm"); }), 53);
    EXPECT_EQ(numberOf([&] { OpenForRead(root() + "/NoFolder/none.frm"); }), 76);
    EXPECT_EQ(numberOf([&] { OpenForRead(root() + "/Proj"); }), 75);
    EXPECT_EQ(numberOf([&] { MakeDir(root() + "/PROJ"); }), 75);
    EXPECT_EQ(numberOf([&] { MakeDir(root() + "/a/b"); }), 76);
    EXPECT_EQ(numberOf([&] { DeleteFile(root() + "/gone.txt"); }), 53);
    EXPECT_EQ(numberOf([&] { IsReadOnly(root() + "/gone.txt"); }), 53);
    EXPECT_EQ(numberOf([&] { SafeWriter w(root() + "/NoFolder/x.txt"); }), 76);
    EXPECT_EQ(VbError(53).description(), QStringLiteral("File not found"));
}

TEST_F(FileLayerTest, ReadOnlyIsTheMissingOwnerWriteBit) {
    const QString path = root() + "/Proj/Forms/Main.frm";
    EXPECT_FALSE(IsReadOnly(path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_TRUE(IsReadOnly(root() + "/proj/forms/MAIN.frm"));
    ClearReadOnly(root() + "/PROJ/Forms/main.FRM");
    EXPECT_FALSE(IsReadOnly(path));
}

TEST_F(FileLayerTest, CopyAndReplaceKeepPermissions) {
    const QString source = root() + "/Proj/Forms/Main.frm";
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeOwner);
    CopyFile(root() + "/PROJ/FORMS/MAIN.FRM", root() + "/Proj/copy.frm");
    EXPECT_EQ(ReadBytes(root() + "/Proj/copy.frm"), "main");

    SafeWriter out(source);
    out.device().write("rewritten");
    out.commit();
    EXPECT_EQ(ReadBytes(source), "rewritten");
    EXPECT_TRUE(QFile::permissions(source) & QFileDevice::ExeOwner);
}

TEST_F(FileLayerTest, AWriterLeftWithoutCommitChangesNothing) {
    const QString path = root() + "/Proj/Forms/Main.frm";
    {
        SafeWriter out(path);
        out.device().write("half");
    }
    EXPECT_EQ(ReadBytes(path), "main");
    EXPECT_EQ(QDir(root() + "/Proj/Forms").entryList(QDir::Files).size(), 2);
}

TEST_F(FileLayerTest, AFullDiskLeavesTheOldFileWholeAndSays61) {
    const QString path = root() + "/Proj/Forms/Main.frm";
    // A file-size limit makes every write past 1 KiB fail as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    int number = 0;
    try {
        SafeWriter out(path);
        LineWriter writer(out.device(), TextEncoding::Windows1252);
        for (int i = 0; i < 64; ++i)
            writer.writeLine(QString(1000, QLatin1Char('x')));
        out.commit();
    } catch (const VbError& e) {
        number = e.number();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(number, 61);
    EXPECT_EQ(ReadBytes(path), "main");
    EXPECT_EQ(QDir(root() + "/Proj/Forms").entryList(QDir::Files).size(), 2);
}

} // namespace
