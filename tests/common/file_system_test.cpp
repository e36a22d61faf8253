/*
 * Exercises the file layer on a real temporary tree: lookup that ignores letter case, names that
 * are not UTF-8, safe replacement of files, error numbers and links. The fixture starts with two
 * files in Proj/Forms, and the tests of failed writes count the files there afterwards to show
 * that no temporary one is left. The file-size limit and the sync call apply to the whole process,
 * so the tests that change them put them back before checking results.
 */
#include "common/file_system.h"

#include "common/paths.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns the outcome of f into a number that can be compared: 0 when nothing is thrown, otherwise
// the number of the VbError. Any other exception passes through and fails the test.
int NumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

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
    // Existence depends on the kind: a folder is no file, and a file is no folder.
    EXPECT_FALSE(FileExists(root() + "/PROJ/forms"));
    EXPECT_FALSE(DirExists(root() + "/proj/forms/main.frm"));
    EXPECT_FALSE(PathExists(root() + "/proj/nothing.frm"));
    EXPECT_FALSE(PathExists(QString()));
}

// A name that is not UTF-8 (caf\xE9.bas, from an archive of a Windows project) is opened, read,
// rewritten, copied and deleted under its own bytes. It is found by its text, by its bytes read
// as Windows-1252 in any letter case (as a project file names it), and by the text Qt's dialogs
// make of it, while a UTF-8 name that is that text itself comes first.
TEST_F(FileLayerTest, NamesThatAreNotUtf8) {
    const QByteArray folder = QFile::encodeName(root()) + "/d\xFF";
    // Plain system calls make the folder and the file, because Qt encodes names as UTF-8 and could
    // not produce a lone 0xFF or 0xE9 byte.
    ASSERT_EQ(::mkdir(folder.constData(), 0777), 0);
    // The ASSERT macros return without a value, so this lambda must return void. A failure in it
    // leaves only the lambda, not the whole test.
    const auto create = [](const QByteArray& path, const QByteArray& content) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
    };
    const QByteArray raw = folder + "/caf\xE9.bas";
    create(raw, "old");
    const QString name = PathFromNative(raw);
    const QString dir = PathFromNative(folder);
    const auto entries = [&] {
        std::vector<QByteArray> names;
        DIR* d = ::opendir(folder.constData());
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                names.emplace_back(e->d_name);
        ::closedir(d);
        // readdir promises no order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    };

    EXPECT_TRUE(FileExists(name));
    EXPECT_TRUE(DirExists(dir));
    EXPECT_FALSE(IsReadOnly(name));
    EXPECT_EQ(OpenForRead(name)->readAll(), QByteArray("old"));
    // Every spelling must lead to the same bytes. 0xE9 is é in Windows-1252, which covers the
    // first two; fromUtf8 turns both 0xFF and 0xE9 into U+FFFD, which covers the third; the last
    // also changes the letter case of the whole folder path.
    for (const QString& asked :
         {dir + QString::fromUtf8("/caf\u00e9.bas"), dir + QString::fromUtf8("/CAF\u00c9.BAS"),
          QString::fromUtf8(raw), dir.toUpper() + QString::fromUtf8("/caf\ufffd.bas")})
        EXPECT_EQ(NativePath(ResolvePath(asked)), raw) << asked.toStdString();

    {
        // The name differs in case and is valid Unicode text, yet the writer has to replace the
        // existing caf\xE9.bas. The listing below would show a third name if it had made a new
        // file instead.
        SafeWriter writer(dir + QString::fromUtf8("/CAF\u00c9.bas"));
        writer.device().write("new");
        writer.commit();
    }
    CopyFile(name, dir + "/copy.ba1");
    EXPECT_EQ(entries(), (std::vector<QByteArray>{"caf\xE9.bas", "copy.ba1"}));
    EXPECT_EQ(OpenForRead(dir + "/copy.ba1")->readAll(), QByteArray("new"));
    ::chmod(raw.constData(), 0444);
    EXPECT_TRUE(IsReadOnly(name));
    ClearReadOnly(name);
    EXPECT_FALSE(IsReadOnly(name));
    MakeDir(dir + "/sub\u00e9");
    EXPECT_TRUE(DirExists(dir + "/sub\u00e9"));

    // A UTF-8 name equal to the Windows-1252 reading is the one found for that text.
    create(folder + "/caf\xC3\xA9.bas", "utf8");
    EXPECT_EQ(NativePath(ResolvePath(dir + QString::fromUtf8("/caf\u00e9.bas"))),
              folder + "/caf\xC3\xA9.bas");
    // The text made from the raw bytes still leads to those bytes although a UTF-8 twin now
    // exists, so deleting by it removes the old file and leaves the twin.
    EXPECT_EQ(NativePath(ResolvePath(name)), raw);
    DeleteFile(name);
    EXPECT_FALSE(FileExists(name));
    EXPECT_TRUE(FileExists(dir + QString::fromUtf8("/caf\u00e9.bas")));
    // Qt cannot name what is left for the temporary folder's removal.
    for (const char* left : {"/caf\xC3\xA9.bas", "/copy.ba1"})
        ::unlink((folder + left).constData());
    ::rmdir((folder + "/sub\xC3\xA9").constData());
    ::rmdir(folder.constData());
}

TEST_F(FileLayerTest, ExactNameWinsAndOtherwiseTheFirstInByteOrder) {
    // Needs a file system that tells case apart; otherwise this would overwrite Main.frm instead
    // of adding a second file.
    WriteBytes(workFile(QStringLiteral("Proj/Forms/MAIN.FRM")), "upper");
    // The exact name when it exists...
    EXPECT_EQ(ReadBytes(ResolvePath(root() + "/Proj/Forms/Main.frm")), "main");
    EXPECT_EQ(ReadBytes(ResolvePath(root() + "/Proj/Forms/MAIN.FRM")), "upper");
    // ...otherwise the first of the names equal ignoring case, in byte order ("MAIN" < "Main").
    EXPECT_EQ(ResolvePath(root() + "/Proj/Forms/main.frm"), root() + "/Proj/Forms/MAIN.FRM");
}

TEST_F(FileLayerTest, NewFileInAFolderFoundByCaseKeepsItsName) {
    // The folders take their spelling from the disk, while a last part that matches nothing keeps
    // the letters it was asked with.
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
    // The number tells what is missing: 53 when the folder is there but the file is not, 76 when
    // the folder itself is missing. 75 stands for a path that exists but cannot be used that way,
    // such as a folder opened as a file.
    EXPECT_EQ(numberOf([&] { OpenForRead(root() + "/Proj/none.frm"); }), 53);
    EXPECT_EQ(numberOf([&] { OpenForRead(root() + "/NoFolder/none.frm"); }), 76);
    EXPECT_EQ(numberOf([&] { OpenForRead(root() + "/Proj"); }), 75);
    // PROJ matches the existing Proj, so this fails instead of making a second folder that differs
    // only in case.
    EXPECT_EQ(numberOf([&] { MakeDir(root() + "/PROJ"); }), 75);
    EXPECT_EQ(numberOf([&] { MakeDir(root() + "/a/b"); }), 76);
    EXPECT_EQ(numberOf([&] { DeleteFile(root() + "/gone.txt"); }), 53);
    EXPECT_EQ(numberOf([&] { IsReadOnly(root() + "/gone.txt"); }), 53);
    // The error comes from the constructor, before anything is written.
    EXPECT_EQ(numberOf([&] { SafeWriter w(root() + "/NoFolder/x.txt"); }), 76);
    EXPECT_EQ(VbError(53).description(), QStringLiteral("File not found"));
}

TEST_F(FileLayerTest, ReadOnlyIsTheMissingOwnerWriteBit) {
    const QString path = root() + "/Proj/Forms/Main.frm";
    EXPECT_FALSE(IsReadOnly(path));
    // Takes the write bit from the owner. Judging by the bit gives the same answer for root, who
    // could write to the file regardless.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_TRUE(IsReadOnly(root() + "/proj/forms/MAIN.frm"));
    ClearReadOnly(root() + "/PROJ/Forms/main.FRM");
    EXPECT_FALSE(IsReadOnly(path));
}

TEST_F(FileLayerTest, CopyAndReplaceKeepPermissions) {
    const QString source = root() + "/Proj/Forms/Main.frm";
    // The owner's execute bit is unusual for a form file, so finding it after the rewrite shows
    // that the mode was carried over and not set afresh.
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
        // The block ends the writer's life without a commit, which must drop what was written.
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
    // Only the soft limit is lowered, since an ordinary process may raise that again but not the
    // hard one. With SIGXFSZ ignored, a write past the limit returns an error instead of ending
    // the process.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    int number = 0;
    try {
        SafeWriter out(path);
        LineWriter writer(out.device(), TextEncoding::Windows1252);
        // 64 lines of 1000 characters go far beyond 1024 bytes. The error may surface in a line's
        // write or, if the data is buffered, only at the commit, so the try block covers both.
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

// Flushing to disk fails: nothing is renamed, the old file stays whole and no temporary is left.
int FailingSync(int) {
    // Fails as fsync does, with -1 and the reason in errno. EIO must come out as 75, not as the 61
    // of a full disk.
    errno = EIO;
    return -1;
}

TEST_F(FileLayerTest, AFailedFlushToDiskIsAFailedWrite) {
    const QString path = root() + "/Proj/Forms/Main.frm";
    SetSyncCall(FailingSync);
    const int number = NumberOf([&] {
        SafeWriter out(path);
        out.device().write("rewritten");
        out.commit();
    });
    // Reached even when the commit throws a VbError, because NumberOf catches it; otherwise later
    // tests would keep the failing call.
    SetSyncCall(nullptr);
    EXPECT_EQ(number, 75);
    EXPECT_EQ(ReadBytes(path), "main");
    // Hidden files are counted too, so a temporary file whose name begins with a dot would be
    // noticed.
    EXPECT_EQ(QDir(root() + "/Proj/Forms").entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FileLayerTest, AReplacedFileKeepsItsLinkOwnerGroupAndMode) {
    const QString target = root() + "/Proj/Forms/Main.frm";
    const QString link = root() + "/Proj/Link.frm";
    ASSERT_TRUE(QFile::link(target, link));
    ::chmod(QFile::encodeName(target).constData(), 02750);
    // Another owner and group, where the tests may give them.
    const bool owned = ::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0;
    // Read back after both calls, since chown may clear the set-group bit of 02750. The later
    // comparison is with what the file really had.
    struct stat before {};
    ::stat(QFile::encodeName(target).constData(), &before);

    // The name is matched ignoring case and then followed through the link. Renaming a new file
    // over Link.frm itself would turn the link into a plain file and leave Main.frm old.
    SafeWriter out(root() + "/PROJ/link.FRM");
    out.device().write("through the link");
    out.commit();

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), "through the link");
    struct stat after {};
    ::stat(QFile::encodeName(target).constData(), &after);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // Giving a file away normally needs root; elsewhere chown fails and the file simply keeps the
    // owner it had.
    if (owned) {
        EXPECT_EQ(after.st_uid, 65534u);
    }
}

TEST_F(FileLayerTest, DevicesAndPipesAreNeverOpened) {
    const QString fifo = root() + "/Proj/pipe.bas";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // /dev/zero has no end, and opening a pipe for reading waits until someone writes to it. Both
    // must be refused as not found before they are opened, or the test would hang.
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(FileExists(path));
        EXPECT_EQ(NumberOf([&] { OpenForRead(path); }), 53); // returns at once: nothing blocks
        EXPECT_EQ(NumberOf([&] { CopyFile(path, root() + "/copy.bas"); }), 53);
    }
    EXPECT_FALSE(QFile::exists(root() + "/copy.bas"));
}

TEST_F(FileLayerTest, NamesResolveRightAfterTheFolderChanges) {
    const QString forms = root() + "/Proj/Forms/";
    // Made by the program itself, by another program, renamed and deleted: each change shows at
    // the next lookup, however soon it comes.
    EXPECT_EQ(ResolvePath(forms + "NEW.BAS"), forms + "NEW.BAS");
    SafeWriter out(forms + "New.bas");
    // A commit with nothing written still creates the file, empty.
    out.commit();
    EXPECT_EQ(ResolvePath(forms + "NEW.BAS"), forms + "New.bas");
    WriteBytes(forms + "Elsewhere.cls", "x");
    EXPECT_EQ(ResolvePath(forms + "ELSEWHERE.CLS"), forms + "Elsewhere.cls");
    ASSERT_TRUE(QFile::rename(forms + "Elsewhere.cls", forms + "Moved.cls"));
    EXPECT_EQ(ResolvePath(forms + "ELSEWHERE.CLS"), forms + "ELSEWHERE.CLS");
    EXPECT_EQ(ResolvePath(forms + "moved.CLS"), forms + "Moved.cls");
    DeleteFile(forms + "new.bas");
    EXPECT_EQ(ResolvePath(forms + "NEW.BAS"), forms + "NEW.BAS");
    MakeDir(forms + "Sub");
    // The folder in the middle is corrected although x.bas does not exist.
    EXPECT_EQ(ResolvePath(forms + "SUB/x.bas"), forms + "Sub/x.bas");
}

TEST_F(FileLayerTest, ThreadsResolveTogether) {
    const QString forms = root() + "/Proj/Forms/";
    for (int i = 0; i < 200; ++i)
        WriteBytes(forms + QStringLiteral("Module%1.bas").arg(i), "x");
    std::atomic<int> wrong{0};
    std::vector<QThread*> threads;
    for (int t = 0; t < 4; ++t)
        threads.push_back(QThread::create([&, t] {
            for (int i = 0; i < 200; ++i) {
                // 7 shares no factor with 200, so each thread asks for every module once. The 13
                // shifts the starts: thread 0 begins with 0, 7, 14 and thread 1 with 13, 20, 27.
                const int n = (i * 7 + t * 13) % 200;
                if (ResolvePath(forms + QStringLiteral("MODULE%1.BAS").arg(n)) !=
                    forms + QStringLiteral("Module%1.bas").arg(n))
                    ++wrong;
            }
        }));
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        // A QThread must not be deleted while it runs, and the threads use forms and wrong by
        // reference, so each is waited for first.
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(FileLayerTest, FilesOutsideAFolderTree) {
    const QString project = root() + "/Proj/";
    ASSERT_TRUE(QFile::link(root() + "/outside.bas", project + "In.bas"));
    WriteBytes(root() + "/outside.bas", "x");
    ASSERT_TRUE(QFile::link(project + "Forms/Main.frm", root() + "/Back.frm"));
    // What counts is where a path leads once "..", letter case and links are worked out, not how
    // it reads. A file that does not exist is judged by its place, so Missing.frm is inside and
    // Proj2/x.bas is outside.
    const struct {
        QString path;
        bool outside;
    } cases[] = {
        {project + "Forms/Main.frm", false},
        {project + "FORMS/../forms/main.frm", false},
        {project + "Forms/Missing.frm", false},
        {project + "../outside.bas", true},
        {project + "../../../../../../etc/passwd", true},
        {"/etc/passwd", true},
        {project + "In.bas", true},      // a link that leads out
        {root() + "/Back.frm", false},   // a link from outside that leads in
        {root() + "/Proj2/x.bas", true}, // a folder that only begins the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOutsideFolder(c.path, project), c.outside) << c.path.toStdString();
}

} // namespace
