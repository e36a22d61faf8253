/*
 * Carries out the answers that keep a word for the project and notes kept words in the run's
 * record. OfferProjectLists prepares the question by finding out which lists can take a word;
 * after the answer, KeepAnsweredWord calls KeepForProject for the two project answers and
 * otherwise goes by the engine's last result. The functions share the RunContext, whose added
 * settings are updated when the ignore list grows.
 */
#include "spellrun/keep_for_project.h"

#include "common/msgbox.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "settings/added_options.h"
#include "settings/project_words.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/run_record.h"

#include <optional>

// Put together anew on each call, so it draws on run.added as KeepForProject last left it.
ProjectSettings RunSettings(const RunContext& run) {
    return ProjectSettings{run.options, run.prefixes, run.added, run.addedUnreadable};
}

// The reasons decide: a list can take the word exactly when there is no reason against it, so flag
// and explanation cannot disagree.
void OfferProjectLists(const RunContext& run, WordQuestion& q) {
    const ProjectSettings settings = RunSettings(run);
    q.whyNoWordList = WhyNoProjectWordList(settings);
    q.whyNoProjectIgnore = WhyNoProjectIgnore(settings);
    q.canAddToWordList = q.whyNoWordList.isEmpty();
    q.canIgnoreInProject = q.whyNoProjectIgnore.isEmpty();
}

bool KeepsForProject(WordOutcome::Kind kind) {
    return kind == WordOutcome::Kind::AddToWordList || kind == WordOutcome::Kind::IgnoreInProject;
}

bool KeepForProject(RunContext& run, WordOutcome::Kind kind, const QString& sWord) {
    if (!KeepsForProject(kind))
        return false;
    const bool toWordList = kind == WordOutcome::Kind::AddToWordList;
    const ProjectSettings settings = RunSettings(run);
    QString done;
    bool written = false;
    try {
        if (toWordList) {
            AddToProjectWordList(settings, sWord);
            done = QStringLiteral("Added to the project's word list: ") + sWord +
                   QStringLiteral("  in: ") + ProjectWordList(settings);
        } else {
            // The list is saved first, and only then do the run's settings and the prompts get the
            // new words. If saving raises an error, both keep the old list.
            const QStringList words = IgnoreInProject(settings, sWord);
            run.added.SetList(QLatin1String(kIgnoredWordsKey), words);
            run.prompts.ProjectIgnoreListSaved(words);
            done = QStringLiteral("Ignored in the project: ") + sWord;
        }
        // Reached only when no VbError was raised, so a failed write returns false after the user
        // has been told.
        written = true;
    } catch (const VbError& e) {
        done = (toWordList ? QStringLiteral("Unable to add ") + sWord +
                                 QStringLiteral(" to the project's word list (Error:")
                           : QStringLiteral("Unable to ignore ") + sWord +
                                 QStringLiteral(" in the project (Error:")) +
               QString::number(e.number()) + QStringLiteral(",  ") + e.description() +
               QStringLiteral(").  The word is ignored for the rest of this run.");
        run.prompts.Busy(false);
        run.prompts.Ask(done, vbExclamation | vbOKOnly,
                        toWordList ? QStringLiteral("Project Word List")
                                   : QStringLiteral("Project Ignore List"));
    }
    // Success and failure both end here, so the log gets the same sentence that the user sees on a
    // failure.
    WriteToLog(run.log, done);
    return written;
}

void KeepAnsweredWord(RunContext& run, WordOutcome::Kind kind, const QString& sWord) {
    using Kind = WordOutcome::Kind;
    // Stays empty for answers that settle only this one place, and then nothing is recorded.
    std::optional<KeptAs> kept;
    if (KeepsForProject(kind))
        kept = !KeepForProject(run, kind, sWord) ? KeptAs::IgnoredAll
               : kind == Kind::AddToWordList     ? KeptAs::AddedToWordList
                                                 : KeptAs::IgnoredInProject;
    else if (run.engine.LastResult() == SpellResult::Added)
        kept = KeptAs::Added;
    else if (run.engine.LastResult() == SpellResult::IgnoredAll)
        kept = KeptAs::IgnoredAll;
    // The record takes the place from the run, so this has to happen before the run moves on to
    // another line or file.
    if (kept)
        run.record.NoteWord(*kept, sWord, run.filePath, run.lineNumber);
}
