/*
 * Gives each test its own application and work folders and resets the clock before and after it.
 * The file helpers turn a failed open or a short write into a test failure.
 */
#include "tests/support/test_app.h"

#include "common/clock.h"
#include "common/paths.h"
#include "common/state.h"

#include <QDir>
#include <QFile>

void AppFolderTest::SetUp() {
    ASSERT_TRUE(m_appDir.isValid());
    ASSERT_TRUE(m_workDir.isValid());
    SetAppPath(m_appDir.path());
    SetClock({});
}

void AppFolderTest::TearDown() {
    SetClock({});
}

QString AppFolderTest::appFile(const QString& sName) const {
    return m_appDir.filePath(sName);
}

QString AppFolderTest::workFile(const QString& sName) const {
    return m_workDir.filePath(sName);
}

void WriteBytes(const QString& sPath, const QByteArray& bytes) {
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(sPath).absolutePath());
    QFile file(sPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sPath.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& sPath) {
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // ASSERT_TRUE needs a void function, so the failure is recorded and empty bytes are
        // returned.
        ADD_FAILURE() << "cannot read " << sPath.toStdString();
        return {};
    }
    return file.readAll();
}

QString SourceDir() {
    return QStringLiteral(LEXICANT_SOURCE_DIR);
}
