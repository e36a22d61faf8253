#include "project/ui/frm_project.h"
#include "check/check_command.h"
#include "common/file_system.h"
#include "common/state.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"
#include "tests/e2e/run_fixture.h"
#include "tests/support/prompt_script.h"

#include <QDir>
#include <QFile>

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The desktop's run with every word answered Ignore, noting where each word stands: in the file
// as it stands on disk, which the check names (ABOUT.FRM in a project is About.frm).
class IgnoringPrompts : public DesktopRunPrompts {
public:
    WordOutcome AskWord(const WordQuestion& q) override {
        words << QStringLiteral("%1:%2:%3: %4")
                     .arg(ResolvePath(q.filePath))
                     .arg(q.line)
                     .arg(q.column + 1)
                     .arg(q.word);
        return WordOutcome{WordOutcome::Kind::Ignore, {}};
    }
    QStringList words;
};

// The words a desktop run of the open project asks about, every one answered Ignore, sorted:
// the run goes through the files in the list's order, the check in the project's.
QStringList WordsAskedByARunAnsweredIgnore() {
    PromptScript script;
    script.answer(vbNo); // the closing question: the log is not viewed
    IgnoringPrompts prompts;
    SpellEngine engine;
    StartSpellCheck(prompts, engine, DesktopProject()->settings, DesktopProject()->files.mid(1),
                    DesktopProject()->files.mid(1), false);
    QStringList asked = prompts.words;
    asked.sort();
    return asked;
}

// What the check command prints is what a run of the desktop asks about when every word is
// answered Ignore: the same words in the same places.
TEST_F(RunTest, TheCheckReportsWhatARunAnsweredIgnoreAsksAbout) {
    const struct {
        const char* folder;
        const char* file;
    } examples[] = {{"vb4", "Inventory.vbp"}, {"vb3", "ADDRESS.MAK"}, {"text", "Notes.txt"}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.file);
        const QString path = copyExample(QLatin1String(e.folder)) + QLatin1String(e.file);

        CheckRequest request;
        request.paths = {path};
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        EXPECT_EQ(RunCheck(request, outStream, errStream), CheckFound) << err.toStdString();
        QStringList checked = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        open(path);
        const QStringList asked = WordsAskedByARunAnsweredIgnore();
        checked.sort();
        EXPECT_EQ(checked, asked);
        EXPECT_GT(asked.size(), 3);
    }
}

// A repository's configuration and word list and an inline marker are used alike by the check
// of the folder and by a run of the desktop that opens the project in it.
TEST_F(RunTest, TheCheckOfAFolderWithAConfigurationReportsWhatTheDesktopAsksAbout) {
    const QString folder = copyExample("vb4");
    QDir().mkpath(folder + ".git");
    WriteBytes(folder + ".lexicant.toml", "word-list = \".lexicant/words.txt\"\n"
                                          "[project]\n"
                                          "ignore-remarks = true\n");
    WriteBytes(folder + ".lexicant/words.txt", "# the project's own words\nstcok\n");
    QFile module(folder + "Inventory.bas");
    ASSERT_TRUE(module.open(QIODevice::Append));
    module.write("' lexicant: ignore deleteed\r\n");
    module.close();

    CheckRequest request;
    request.paths = {folder};
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    ASSERT_EQ(RunCheck(request, outStream, errStream), CheckFound) << err.toStdString();
    QStringList checked = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    open(folder + "Inventory.vbp");
    EXPECT_EQ(DesktopProject()->settings.options.IgnoreRemarks, VbTrue);
    const QStringList asked = WordsAskedByARunAnsweredIgnore();
    checked.sort();
    EXPECT_EQ(checked, asked);
    EXPECT_GT(asked.size(), 3);
    const QString words = asked.join('\n');
    for (const char* gone : {"stcok", "deleteed", "inventroy", "Retrun"})
        EXPECT_FALSE(words.contains(QLatin1String(": ") + gone)) << gone;
}

// A configuration with a mistake is named with its line when the project opens, and the project
// keeps its own options.
TEST_F(RunTest, ADesktopProjectUnderAFaultyConfigurationKeepsItsOwnOptions) {
    const QString folder = copyExample("vb4");
    WriteBytes(folder + "lexicant.toml", "quotes-only = false\nignore-remark = true\n");
    PromptScript script;
    script.answer(vbOK);
    open(folder + "Inventory.vbp");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, "Configuration");
    EXPECT_TRUE(script.messages()[0].prompt.startsWith(folder + "lexicant.toml:2: unknown option "
                                                                "'ignore-remark'"))
        << script.messages()[0].prompt.toStdString();
    EXPECT_EQ(DesktopProject()->settings.options.QuotesOnly, VbTrue);
}

} // namespace
