#include "tests/support/prompt_script.h"

#include "common/ui/desktop_prompts.h"
#include "common/ui/do_events.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// LEXICANT_TEST_SCREEN="WIDTHxHEIGHT@DPI/BASE" runs the program on an offscreen screen of that
// size, logical DPI and base DPI (a DPI twice the base is a scaling of 200 %), with window
// frames. Returns false when the variable is set but not understood.
bool ChooseScreen() {
    const QByteArray screen = qgetenv("LEXICANT_TEST_SCREEN");
    if (screen.isEmpty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return true;
    }
    const QRegularExpression form(QStringLiteral("^(\\d+)x(\\d+)@(\\d+)/(\\d+)$"));
    const auto match = form.match(QString::fromLatin1(screen));
    if (!match.hasMatch())
        return false;
    const QByteArray config =
        QStringLiteral("{\"screens\": [{\"name\": \"Test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpi\": %3, \"logicalBaseDpi\": %4}], "
                       "\"windowFrameMargins\": true}")
            .arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4))
            .toLatin1();
    const QString path =
        QDir::temp().filePath(QStringLiteral("lexicant-screen-%1.json")
                                  .arg(QString::fromLatin1(screen).replace('/', '-')));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(config) != config.size())
        return false;
    file.close();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path.toLocal8Bit()).constData(), 1);
    return true;
}

// The desktop's own state, put back before every test: the event loop's pace and the stop
// request of the run.
class DesktopStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetDoEvents();
        DesktopStop().Clear();
    }
};

} // namespace

// Every test program runs inside one application object on the offscreen platform.
int main(int argc, char** argv) {
    if (!ChooseScreen()) {
        std::fprintf(stderr, "LEXICANT_TEST_SCREEN is not WIDTHxHEIGHT@DPI/BASE\n");
        return 2;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    FailUnscriptedPrompts();
    ::testing::UnitTest::GetInstance()->listeners().Append(new DesktopStateReset);
    return RUN_ALL_TESTS();
}
