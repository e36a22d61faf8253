#pragma once

#include "shell/frm_main.h"
#include "tests/support/test_app.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class frmProject;

// A run as the user makes it: the main window started in a fresh application folder (with the
// help file), a copy of an example project opened in it, the real dictionary, and a clock that
// stands still until the test moves it.
class RunTest : public AppFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies examples/<sFolder> into the work folder; returns the copy's folder, ending in "/".
    QString copyExample(const QString& sFolder);
    // Opens a project or text file as File > Open does.
    void open(const QString& sPath);
    // Run > Start Check (All Files), as F5 gives it.
    void pressF5();

    frmProject* projectWindow() const;
    bool menusEnabled() const;
    // The activity log of the open file, as bytes.
    QByteArray log() const;

    std::unique_ptr<frmMainWindow> m_window;
    QDateTime m_now;
};

// One expected correction: every one of `count` occurrences of `from` becomes `to`.
struct Correction {
    QByteArray from;
    QByteArray to;
    int count = 1;
};
// The original bytes with the corrections made, failing the test when an occurrence count is off.
QByteArray Corrected(QByteArray original, const std::vector<Correction>& corrections);
