#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test that runs with a fresh application folder in a temporary directory and the real clock.
class AppFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the application folder.
    QString appFile(const QString& sName) const;
    // A path inside a second temporary folder for the test's own files (projects, sources).
    QString workFile(const QString& sName) const;

    QTemporaryDir m_appDir;
    QTemporaryDir m_workDir;
};

// Whole-file helpers for fixtures.
void WriteBytes(const QString& sPath, const QByteArray& bytes);
QByteArray ReadBytes(const QString& sPath);
// The folder that holds the repository's sources (examples/, data/).
QString SourceDir();
