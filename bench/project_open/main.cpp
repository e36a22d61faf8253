// Opening a project of many listed files, half of them forms whose names are read from the
// form files: the time of the whole open command, for growing projects, to show that it stays
// well under a second and grows linearly. The same projects again with every file named in the
// project in capitals while the files on disk are not (as .MAK projects often name them), so that
// every name is found by its letter case ignored.
//
//   build/bench/project_open/bench_project_open [largest=8000] [rounds=5]

#include "common/ui/main_window.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/ui/open_vb_project.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Write(const QString& sPath, const QByteArray& bytes) {
    QFile file(sPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sPath));
        std::exit(1);
    }
}

// A project of `count` files in its own folder: forms of about 4 KB and modules, named in the
// project as on disk or in capitals.
QString MakeProject(const QString& sFolder, int count, bool capitals) {
    const auto named = [capitals](const QByteArray& name) {
        return capitals ? name.toUpper() : name;
    };
    QDir().mkpath(sFolder);
    const QByteArray body = QByteArray("   Caption = \"Some caption text\"\r\n").repeated(110);
    QByteArray project = "Type=Exe\r\n";
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            const QByteArray name = "frm" + QByteArray::number(i);
            Write(sFolder + QStringLiteral("/F%1.frm").arg(i),
                  "VERSION 4.00\r\nBegin VB.Form " + name + "\r\n" + body + "End\r\n");
            project += "Form=" + named("F" + QByteArray::number(i) + ".frm") + "\r\n";
        } else {
            Write(sFolder + QStringLiteral("/M%1.bas").arg(i), "Attribute VB_Name = \"M\"\r\n");
            project += "Module=M" + QByteArray::number(i) + "; " +
                       named("M" + QByteArray::number(i) + ".bas") + "\r\n";
        }
    }
    project += "Startup=\"frm0\"\r\n";
    const QString path = sFolder + QStringLiteral("/Big.vbp");
    Write(path, project);
    return path;
}

// The best time of opening the project, in ms; exits when the window does not list every file.
double BestOpen(const QString& sPath, int count, int rounds) {
    std::vector<double> times;
    for (int run = 0; run < rounds; ++run) {
        QElapsedTimer timer;
        timer.start();
        OpenVBProject(sPath);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        const auto* list = FindChildWindow(QStringLiteral("frmProject"))
                               ->findChild<QListWidget*>(QStringLiteral("lstProject"));
        if (!list || list->count() != count) {
            std::fprintf(stderr, "the project window does not list %d files\n", count);
            std::exit(1);
        }
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().contains(QLatin1String("Error"))) {
                std::fprintf(stderr, "a file was not found\n");
                std::exit(1);
            }
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 8000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir appDir;
    QTemporaryDir workDir;
    SetAppPath(appDir.path());
    frmMainWindow window;
    window.show();

    std::printf("%8s %10s %12s %14s %12s\n", "files", "best ms", "us per file", "capitals ms",
                "us per file");
    for (int count = 500; count <= largest; count *= 2) {
        const QString folder = workDir.filePath(QStringLiteral("p%1").arg(count));
        const double best = BestOpen(MakeProject(folder, count, false), count, rounds);
        const double capitals =
            BestOpen(MakeProject(folder + QStringLiteral("c"), count, true), count, rounds);
        std::printf("%8d %10.1f %12.1f %14.1f %12.1f\n", count, best, best * 1000.0 / count,
                    capitals, capitals * 1000.0 / count);
    }
    return 0;
}
