// The line checker with the word filter: one line of a source file checked with options and
// answers taken from the input, the way a run checks it, with the real dictionaries.
//
// Input: byte 0 and byte 1 choose options, byte 2 the answers (0: every word ignored), then the
// line up to the first LF; the lines after it are the project's code, read for its vocabulary.
// A line in which nothing was corrected must come back exactly as it was.
#include "fuzz_support.h"

#include "common/msgbox.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "safety/activity_log.h"
#include "spellrun/process_line.h"
#include "project/project_vocabulary.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Answers from the input's answer byte: a small generator picks each outcome, so that one byte
// gives a different sequence of Ignore, Change, Change All, Delete and Cancel.
class FuzzPrompts : public RunPrompts {
public:
    explicit FuzzPrompts(std::uint8_t seed) : m_state(seed) {}

    bool changed = false; // an answer could have changed the line

    int Ask(const QString&, int style, const QString&) override {
        return DefaultAnswer(MsgBoxCall{{}, style, {}});
    }

    WordOutcome AskWord(const WordQuestion& q) override {
        if (q.word.isEmpty() || q.wordPos < 0 || q.wordPos > q.text.size())
            PropertyFailed("a reported word outside its text");
        if (m_state == 0)
            return {WordOutcome::Kind::Ignore, {}};
        static const std::array<const char*, 6> replacements = {"world", "Wörld", "two words",
                                                                "x",     "&Exit", "日本"};
        const unsigned pick = next();
        changed = true;
        switch (pick % 8) {
        case 0:
            return {WordOutcome::Kind::IgnoreAll, {}};
        case 1:
        case 2:
            return {WordOutcome::Kind::Change, QString::fromUtf8(replacements[next() % 6])};
        case 3:
            return {WordOutcome::Kind::ChangeAll, QString::fromUtf8(replacements[next() % 6])};
        case 4:
            if (q.repeated)
                return {WordOutcome::Kind::Delete, {}};
            return {WordOutcome::Kind::Ignore, {}};
        case 5:
            return {WordOutcome::Kind::Cancel, {}};
        default:
            return {WordOutcome::Kind::Ignore, {}};
        }
    }

    ManualCorrection CorrectManually(const QString& sText, TextEncoding) override {
        switch (next() % 3) {
        case 0:
            return {{}, false};
        case 1:
            return {sText + QStringLiteral(" fixed"), false};
        default:
            return {{}, true};
        }
    }

    ManualCorrection RepositionAccelerator(const QString& sText, QChar, TextEncoding) override {
        return {next() % 2 ? QStringLiteral("&") + sText : QString(), false};
    }

private:
    unsigned next() {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 16) & 0x7fff;
    }

    unsigned m_state;
};

std::unique_ptr<SpellEngine> g_engine;

bool Bit(std::uint8_t byte, int n) {
    return (byte >> n) & 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzing();
    g_engine = std::make_unique<SpellEngine>();
    SetUpDictionaries(*g_engine, SpellingOptions());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const std::uint8_t a = data[0], b = data[1];
    ProjectStateRec options;
    options.IsVBProject = VbTrue;
    options.MainDictOnly = VbTrue;
    options.QuotesOnly = ToFlag(Bit(a, 0));
    options.IgnoreRemarks = ToFlag(Bit(a, 1));
    options.IgnoreDeclare = ToFlag(Bit(a, 2));
    options.IgnoreCaseStatements = ToFlag(Bit(a, 3));
    options.IgnoreMixedCase = ToFlag(Bit(a, 4));
    options.IgnoreOneLetter = ToFlag(Bit(a, 5));
    options.IgnorePatterns = ToFlag(Bit(a, 6));
    options.IgnoreStartsWith = ToFlag(Bit(a, 7));
    options.IgnoreUppercase = ToFlag(Bit(b, 0));
    options.IgnoreNumbers = ToFlag(Bit(b, 1));
    SpellingOptions spelling;
    spelling.remRemarks = Bit(b, 2);
    spelling.declareCaseStatements = Bit(b, 3);
    spelling.ignoreCodeInRemarks = Bit(b, 4);
    spelling.ignoreFragments = Bit(b, 5);
    spelling.acceleratorsInStrings = Bit(b, 6);
    spelling.projectVocabulary = Bit(b, 7);

    const QByteArray rest = InputBytes(data + 3, size - 3);
    const qsizetype lf = rest.indexOf('\n');
    const QByteArray raw = lf < 0 ? rest : rest.left(lf);
    const TextEncoding encoding = DetectEncoding(raw);
    auto vocabulary = std::make_shared<ProjectVocabulary>();
    if (lf >= 0)
        for (const QByteArray& code : rest.mid(lf + 1).split('\n'))
            vocabulary->AddLineBytes(std::string_view(code.constData(), std::size_t(code.size())));

    SpellEngine& engine = *g_engine;
    FuzzPrompts prompts(data[2]);
    SetUpEngine(engine, options, prompts, false);
    engine.SetFileEncoding(encoding);
    engine.SetReportRepeatedWords(Bit(a, 0) != Bit(b, 0));
    ActivityLog noLog;
    RunContext run(options, {QStringLiteral("SELECT"), QStringLiteral("http")}, engine, prompts,
                   noLog, prompts.Cancel());
    run.spelling = spelling;
    run.vocabulary = vocabulary;
    run.lineNumber = 1;
    const QString asRead = DecodeText(raw, encoding);
    QString line = asRead;
    ProcessLine(run, line);
    if (!prompts.changed && (line != asRead || cancelled))
        PropertyFailed("a line with nothing corrected did not come back as it was");
    return 0;
}
