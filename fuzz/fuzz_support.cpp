#include "fuzz_support.h"

#include "common/paths.h"
#include "common/state.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Owned here for the life of the program; libFuzzer never returns from its loop normally.
std::unique_ptr<QCoreApplication> g_app;
std::unique_ptr<QTemporaryDir> g_scratch;

} // namespace

void StartFuzzing() {
    if (g_app)
        return;
    static int argc = 1;
    static char name[] = "lexicant-fuzz";
    static char* argv[] = {name, nullptr};
    g_app = std::make_unique<QCoreApplication>(argc, argv);
    g_scratch = std::make_unique<QTemporaryDir>();
    if (!g_scratch->isValid()) {
        std::fprintf(stderr, "lexicant-fuzz: no temporary folder\n");
        std::abort();
    }
    SetAppPath(g_scratch->path());
    // The scratch folder goes when the program ends, also after the last input of a timed run.
    // The application object is left to the end of the process: Qt's own statics are gone by the
    // time those of this program are destroyed.
    std::atexit([] {
        g_scratch.reset();
        (void)g_app.release();
    });
}

QString ScratchFolder() {
    return g_scratch->path() + QLatin1Char('/');
}

QString ScratchFile(const QString& sName, const QByteArray& bytes) {
    const QString path = ScratchFolder() + sName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "lexicant-fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QByteArray InputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

void PropertyFailed(const char* what) {
    std::fprintf(stderr, "lexicant-fuzz: property failed: %s\n", what);
    std::abort();
}
