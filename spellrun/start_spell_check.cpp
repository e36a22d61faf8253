/*
 * Carries one spell check from the first question to the closing report. StartSpellCheck settles
 * the options, then builds a RunContext that the later steps fill and read: the files left out,
 * the backups, the counters, the notes on saving and the record of words. The dictionaries are
 * named to the engine first, the engine is set up next, and words are ignored and files processed
 * only after that. A VbError that no helper deals with lands in StartSpellCheck's own handler.
 * After a normal end or such an error, the same closing steps release the lock and close the
 * engine's dictionaries.
 */
#include "spellrun/start_spell_check.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "safety/backups.h"
#include "safety/last_run.h"
#include "settings/added_options.h"
#include "settings/project_words.h"
#include "spellrun/keep_for_project.h"
#include "spellrun/process_file.h"
#include "project/project_vocabulary.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"
#include "spellrun/spell_engine.h"

#include <QFileInfo>
#include <QSet>

#include <functional>

namespace {

const QString kTitle = QStringLiteral("Spell Check");
const QString kCrLf = QStringLiteral("\r\n");

// Asks about options that are unusual for the kind of file; No opens the options and asks again
// from the first question. False when the user cancels.
bool ConfirmOptions(RunPrompts& prompts, const ProjectStateRec& options, bool readOnlyListed) {
    // The second button of Yes, No and Cancel is No, so pressing Enter at one of these questions
    // leads to the options and not into the run.
    const auto ask = [&prompts](const QString& sQuestion) {
        return prompts.Ask(sQuestion, vbYesNoCancel | vbQuestion | vbDefaultButton2, kTitle);
    };
    // `options` refers to the caller's record, so each pass tests the values that ShowOptions has
    // just changed. With a copy taken before the loop, the same question would come back after
    // every No.
    while (true) {
        // Starting from Yes lets a question that does not apply count as agreed: with no unusual
        // option the loop returns true on its first pass without asking anything.
        int answer = vbYes;
        if (options.ReadOnlyAction == 2 && readOnlyListed) {
            answer = ask(options.IsVBProject
                             ? QStringLiteral(
                                   "Your option settings for this project indicate that you want "
                                   "to remove the Read-only Bit from the read-only files in the "
                                   "project and process them.  This is not recommended if the "
                                   "project is under version control.  If this project is checked "
                                   "into a version control system, check the file out first, then "
                                   "reload the project from the File menu.  Continue anyway?")
                             : QStringLiteral("Your option settings for this file indicate that "
                                              "you want to remove the Read-only Bit from the file "
                                              "and process it.  Continue anyway?"));
        }
        // This question and the next exclude each other through IsVBProject, so one pass asks two
        // questions at most. A No or Cancel to an earlier question skips the later ones.
        if (answer == vbYes && !options.QuotesOnly && options.IsVBProject)
            answer = ask(QStringLiteral(
                "Your option settings for this project indicate that you want to spell check ALL "
                "text, not just text in quotation marks.  This is not recommended for Visual Basic "
                "projects.  Continue anyway?"));
        if (answer == vbYes && options.QuotesOnly && !options.IsVBProject)
            answer = ask(QStringLiteral(
                "Your option settings for this project indicate that you want to spell check only "
                "text in quotes.  This is recommended only for Visual Basic projects.  Continue "
                "anyway?"));
        if (answer == vbCancel)
            return false;
        if (answer == vbYes)
            return true;
        prompts.ShowOptions();
    }
}

// Asks once whether to check the files of the run that lie outside the project's folder, and
// returns those to leave out: all of them unless the answer is Yes.
QSet<QString> FilesLeftOut(RunPrompts& prompts, const QString& sProjectPath,
                           const QStringList& sFiles) {
    // A file that does not exist is neither shown nor left out, so it still reaches the file loop.
    // A file named twice is listed once, which keeps the count below right.
    QStringList outside;
    for (const QString& file : sFiles)
        if (FileExists(file) && IsOutsideFolder(file, sProjectPath) && !outside.contains(file))
            outside.append(file);
    if (outside.isEmpty())
        return {};
    // Only the display is cut short: with 23 files outside, the box names 20 and adds "... and 3
    // more", yet an answer other than Yes leaves out all 23.
    constexpr qsizetype kShown = 20;
    QString list = outside.mid(0, kShown).join(kCrLf);
    if (outside.size() > kShown)
        list += kCrLf + QStringLiteral("... and %1 more").arg(outside.size() - kShown);
    const int answer = prompts.Ask(
        QStringLiteral("These files of the project are outside its folder:") + kCrLf + kCrLf +
            list + kCrLf + kCrLf +
            QStringLiteral("Check them too?  They will be rewritten when words in them are "
                           "corrected."),
        vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Files Outside the Project"));
    if (answer == vbYes)
        return {};
    return QSet<QString>(outside.cbegin(), outside.cend());
}

// What the run did, when it did not simply complete: a cancel, or no file checked and why.
QString RunOutcome(const RunContext& run, bool cancelled, bool anyFile) {
    // The cancel is tested first, so a run stopped after it had already processed some files is
    // still reported as cancelled.
    if (cancelled)
        return QStringLiteral("Spell check was cancelled.");
    // One processed file is enough for "completed", even when others were skipped. The reasons
    // below are given only when the count stayed at zero.
    if (run.counters.FilesProcessed > 0)
        return QStringLiteral("Spell check completed.");
    if (!anyFile)
        return run.options.CheckAllFiles ? QStringLiteral("No file was checked: no file is listed.")
                                         : QStringLiteral("No file was checked: no file was "
                                                          "highlighted.");
    const RunSkips& s = run.skips;
    QStringList why;
    // Reasons with a count of zero are dropped. With notFound at 2 and readOnly at 1 the result
    // reads "No file was checked: 2 not found, 1 read-only."
    const auto add = [&why](int count, const char* text) {
        if (count > 0)
            why << QString::number(count) + QLatin1Char(' ') + QLatin1String(text);
    };
    add(s.notFound, "not found");
    add(s.notText, "not a text file");
    add(s.readOnly, "read-only");
    add(s.outside, "outside the project");
    add(s.withoutBackup, "not backed up");
    add(s.changedMeanwhile, "changed by another program");
    if (why.isEmpty())
        return QStringLiteral("No file was checked.");
    return QStringLiteral("No file was checked: ") + why.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

// Notes the files the run saved and their backups, so that they can be put back. A note that
// cannot be written is logged and said at the end of the run, and the note of the run before is
// removed: Restore is then not offered for a run it would not know.
void NoteLastRun(RunContext& run) {
    try {
        RecordLastRun(run.options.ProjectPath + run.options.ProjectFile, run.savedFiles);
    } catch (const VbError& e) {
        QString text =
            QStringLiteral("The files this run saved could not be noted for Restore Backups of "
                           "Last Run (Error:") +
            QString::number(e.number()) + QStringLiteral(",  ") + e.description() +
            QStringLiteral(").  Restore Backups of Last Run is not available for this run.");
        // The write has failed, so a note on disk may still describe an earlier run, and restoring
        // from it would put back the wrong files. When it cannot be removed either, the user is
        // told which file to delete.
        if (!ForgetLastRun())
            text += QStringLiteral("  The note of an earlier run could not be removed: delete ") +
                    LastRunFilePath() +
                    QStringLiteral(" before using Restore Backups of Last Run.");
        // Added before the log is tried, so the message reaches the end of the run even when the
        // log cannot be written.
        run.notSaved.append(text);
        // StartSpellCheck also calls this function from its error handler. A log error let out
        // there would leave StartSpellCheck before the lock is released and the engine's
        // dictionaries are closed.
        try {
            WriteToLog(run.log, text);
        } catch (const VbError&) {
            // The log has failed too; the run's own messages report that.
        }
    }
}

// Runs an engine call; the engine's errors 32355 and 32364 are passed over.
void PassingOver(Prompts& prompts, const std::function<void()>& call) {
    try {
        call();
    } catch (const VbError& e) {
        // Any other error goes on unchanged with the busy state untouched; the handlers that
        // finally catch it call Busy(false) themselves.
        if (e.number() != ErrNoReportedWord && e.number() != ErrNoSuchDictionary)
            throw;
        prompts.Busy(false);
    }
}

// A dictionary that the options name and that is not installed: the run goes on without it,
// but another computer may report other words.
void TellMissingDictionaries(RunPrompts& prompts, const SpellingOptions& spelling) {
    for (const QString& language : MissingDictionaries(spelling))
        prompts.DictionaryMissing(language);
}

} // namespace

void SetUpEngine(SpellEngine& engine, const ProjectStateRec& options, Prompts& prompts,
                 bool createCustomDictionary) {
    // Each setting is wrapped by itself, so an error that is passed over costs that one setting
    // and the next are still made. ErrMainDictionaryMissing is not among the errors passed over:
    // it leaves this function and, in a run, ends the check.
    const auto passingOver = [&prompts](const std::function<void()>& call) {
        PassingOver(prompts, call);
    };
    passingOver([&] { engine.SetWordsExamined(0); });
    passingOver([&] { engine.SetWordsChanged(0); });
    passingOver([&] { engine.SetForgetRunLists(true); });
    passingOver([&] { engine.SetSkipCapitalizedWords(false); });
    passingOver([&] { engine.SetMinimumWordLength(0); });
    passingOver([&] { engine.SetMaxSuggestions(0); });
    if (options.MainDictOnly) {
        passingOver([&] { engine.SetCustomDictionaryFile(QString()); });
    } else {
        // The custom dictionary can fail in two ways: OpenDictionary returns an error number,
        // handled inside the block, while a failed set-up raises ErrCustomDictionarySetup, handled
        // in the catch. After either, the settings below are still made.
        try {
            passingOver(
                [&] { engine.SetCustomDictionaryFile(AppFile(QStringLiteral("Custom.Dic"))); });
            // The path is read back from the engine, so the file opened is the one the engine
            // holds. When createCustomDictionary is false, ErrFileNotFound stays silent but
            // ErrNotAWordList is still reported; when it is true, every number except 0 is
            // reported.
            const int opened =
                engine.OpenDictionary(engine.CustomDictionaryFile(), createCustomDictionary);
            // Without leave to create it, a missing custom dictionary is simply not used.
            if (opened != 0 && (createCustomDictionary || opened != ErrFileNotFound))
                prompts.Ask(QStringLiteral("Unable to open custom dictionary.  This dictionary may "
                                           "be missing or corrupted.  Spell checking will continue "
                                           "without using this dictionary."),
                            vbExclamation | vbOKOnly, QStringLiteral("Custom Dictionary"));
        } catch (const VbError& e) {
            // A custom dictionary that cannot be set up is passed over without a message.
            if (e.number() != ErrCustomDictionarySetup)
                throw;
            prompts.Busy(false);
        }
    }
    passingOver([&] { engine.SetSuggestAlways(options.AlwaysSuggest); });
    passingOver([&] { engine.SetSkipAllUppercase(options.IgnoreUppercase); });
    passingOver([&] { engine.SetSkipWordsWithNumbers(options.IgnoreNumbers); });
}

void SetUpDictionaries(SpellEngine& engine, const SpellingOptions& spelling) {
    // None of the calls here goes through PassingOver, so an error from the engine passes straight
    // to the caller.
    engine.SetMainDictionaryFile(LanguagePath(spelling.mainDictionary));
    QStringList added;
    // The main dictionary may also stand in the list of added ones, and is then not handed over
    // twice: with main A and added A and B, only B's path is passed on.
    for (const QString& language : spelling.addedDictionaries)
        if (language != spelling.mainDictionary)
            added << LanguagePath(language);
    engine.SetAddedDictionaryFiles(added);
    engine.SetWordListFiles(WordListFiles(spelling));
    engine.SetSkipOtherScripts(spelling.ignoreOtherScripts);
    engine.SetRealWordSlips(spelling.realWordSlips);
    engine.SetCheckCapitalSlips(spelling.capitalSlips);
}

void EndEngineRun(SpellEngine& engine, Prompts& prompts) {
    // StartSpellCheck calls this after its own try block, so an error let out here would reach the
    // code that started the run. It is told to the user instead.
    try {
        // The count is read once, before the first close, so the loop bound does not move as
        // dictionaries are closed. ErrNoSuchDictionary for one number is passed over and the loop
        // goes on to the next.
        const int count = engine.DictionaryCount();
        for (int i = 1; i <= count; ++i)
            PassingOver(prompts, [&] { engine.CloseDictionary(-i, true); });
    } catch (const VbError& e) {
        prompts.Busy(false);
        prompts.Ask(RunStyleErrorText(e) + QStringLiteral("  Spell checking will be cancelled."),
                    vbCritical | vbOKOnly, QStringLiteral("StartSpellCheck"));
    }
}

qint64 MinutesBetween(const QDateTime& start, const QDateTime& end) {
    // Each moment is cut to its whole minute before the subtraction. From 10:00:05 to 10:00:59
    // gives 0, and from 10:00:59 to 10:01:01 gives 1, where dividing the difference of 2 seconds
    // would give 0.
    return end.toSecsSinceEpoch() / 60 - start.toSecsSinceEpoch() / 60;
}

QString MissingDictionaryText(const QString& sLanguage) {
    return QStringLiteral("The dictionary %1 named in the options is not installed, so this "
                          "check goes on without it and may report words that another "
                          "computer does not.  Install it, or take it out of the options.")
        .arg(sLanguage);
}

QString RunStatistics(const RunCounters& counters, const SpellEngine& engine,
                      const QDateTime& start, const QDateTime& end) {
    // Files and lines come from the run's counters, but words come from the engine. SetUpEngine
    // sets the engine's counts to zero, so this text must be built before the engine is set up
    // again.
    return kCrLf + QStringLiteral("Statistics: ") + kCrLf +
           QStringLiteral("     Files processed: ") + QString::number(counters.FilesProcessed) +
           kCrLf + QStringLiteral("     Lines processed: ") +
           QString::number(counters.LinesProcessed) + kCrLf +
           QStringLiteral("     Words examined: ") + QString::number(engine.WordsExamined()) +
           kCrLf + QStringLiteral("     Words changed: ") + QString::number(engine.WordsChanged()) +
           kCrLf + QStringLiteral("     Processing time: ") +
           QString::number(MinutesBetween(start, end)) + QStringLiteral(" minute(s)") + kCrLf +
           kCrLf;
}

namespace {

// The project's own words, asked about once before the files: those the user keeps go to the
// project's lists and are passed over in the run.
void ReviewProjectWords(RunContext& run, const QStringList& listedFiles,
                        const QStringList& sFiles) {
    // The review gets two lists: all listed files as the project, and as the run only the chosen
    // files that the user did not leave out.
    ProjectWordsReview review;
    review.settings = RunSettings(run);
    review.projectFiles = listedFiles;
    for (const QString& file : sFiles)
        if (!run.leftOut.contains(file))
            review.runFiles.append(file);
    // An empty reason means that the list can be used, so the two flags follow from the texts and
    // cannot disagree with them.
    review.whyNoWordList = WhyNoProjectWordList(review.settings);
    review.whyNoProjectIgnore = WhyNoProjectIgnore(review.settings);
    review.canAddToWordList = review.whyNoWordList.isEmpty();
    review.canIgnoreInProject = review.whyNoProjectIgnore.isEmpty();
    for (const ReviewedWord& kept : run.prompts.ReviewProjectWords(review)) {
        const bool written = KeepForProject(run, kept.kind, kept.word);
        // Done whether or not the word could be written to the project's list, so that the run
        // does not stop at a word the user has just chosen to keep.
        run.engine.IgnoreWords({kept.word});
        // The record says what really happened: a word that could not be written is noted as
        // IgnoredAll, even when the user chose the word list or the project's ignored words.
        run.record.NoteWord(!written ? KeptAs::IgnoredAll
                            : kept.kind == WordOutcome::Kind::AddToWordList
                                ? KeptAs::AddedToWordList
                                : KeptAs::IgnoredInProject,
                            kept.word, kept.firstPath, kept.firstLine);
    }
}

} // namespace

// Cancelling the confirmations returns before RunStarted, the lock and the engine are reached, so
// that way out has nothing to undo. Every later step relies on the closing calls at the end.
void StartSpellCheck(RunPrompts& prompts, SpellEngine& engine, const ProjectSettings& project,
                     const QStringList& listedFiles, const QStringList& sFiles,
                     bool readOnlyListed) {
    // A No opens the options, which change `project` before the next question.
    if (!ConfirmOptions(prompts, project.options, readOnlyListed))
        return;
    ActivityLog log;
    log.enabled = project.options.LogActivities != VbFalse;
    RunContext run(project.options, project.prefixes, engine, prompts, log, prompts.Cancel());
    // The order matters: the spelling options are read from run.added, and the record's code page
    // from the spelling options.
    run.added = project.added;
    run.addedUnreadable = project.addedUnreadable;
    run.spelling = SpellingOptions::From(run.added);
    run.record.codePage = run.spelling.codePage;
    const ProjectStateRec& options = run.options;
    try {
        prompts.RunStarted();
        // Asked before the backups, which skip the files left out, and before the review of the
        // project's words, which does the same.
        run.leftOut = FilesLeftOut(prompts, options.ProjectPath, sFiles);
        // A second copy that shares the application folder touches neither the log nor a backup.
        TakeProcessFileLock();
        if (log.enabled) {
            prompts.Status(QStringLiteral("Opening log file..."));
            prompts.Yield();
            OpenLogFile(log, options);
        }
        if (options.AlwaysBackup) {
            // Files the user left out are not touched at all, not even copied.
            QStringList toBackUp;
            for (const QString& file : listedFiles)
                if (!run.leftOut.contains(file))
                    toBackUp.append(file);
            // The results are stored in `run` because ProcessFile is given only the run and a file
            // name.
            const BackupResult backups = CreateBackups(toBackUp, options, log, prompts);
            run.backups = backups.made;
            run.backupHashes = backups.hashes;
            run.withoutBackup =
                QSet<QString>(backups.withoutBackup.cbegin(), backups.withoutBackup.cend());
        } else {
            WriteToLog(log, QStringLiteral("Backup Files before processing is turned off."));
            WriteToLog(log, QString());
        }
        // The clock starts after the questions and the backups, but before the dictionaries load
        // and the project's words are reviewed. The time in the statistics therefore includes the
        // user's time in that review.
        run.startTime = Now();
        // The dictionaries first: the engine's set-up then loads them once.
        SetUpDictionaries(engine, run.spelling);
        TellMissingDictionaries(prompts, run.spelling);
        // A run may create a missing Custom.Dic, so a file still not found after this is reported
        // to the user.
        SetUpEngine(engine, options, prompts, true);
        if (run.spelling.projectVocabulary && options.IsVBProject)
            run.vocabulary =
                std::make_shared<const ProjectVocabulary>(ProjectVocabulary::Read(listedFiles));
        // Follows SetUpEngine, which has the engine forget its run lists; words ignored earlier
        // could be lost with them.
        engine.IgnoreWords(run.added.List(QLatin1String(kIgnoredWordsKey)));
        engine.SetReportRepeatedWords(run.added.Flag(QLatin1String(kRepeatedWordsKey), true));
        if (run.spelling.projectWordsList && options.IsVBProject)
            ReviewProjectWords(run, listedFiles, sFiles);
        if (options.ShowLine)
            prompts.ShowLineDisplay();
        // A stop asked for while the run prepared (the program closing) still holds.
        if (prompts.Closing())
            run.cancel.Request();
        else
            run.cancel.Clear();
        run.WordReported = false;
        prompts.FilesStarting(options.CheckAllFiles != VbFalse);
        // Files left out count here too, and the file number goes up for each file tried, so the
        // progress can end at the full count even when files are skipped.
        run.fileCount = int(sFiles.size());
        for (const QString& file : sFiles) {
            // A stop asked for during the preparation was cleared above unless the program is
            // closing, so what ends the loop is a closing program or a stop requested from then
            // on.
            if (run.cancel.Requested())
                break;
            ++run.fileNumber;
            prompts.Progress(run.fileNumber, run.fileCount, 0);
            ProcessFile(run, file);
        }
        // Reached after a cancel as well, so that files saved before the stop can be put back. It
        // must come before the notes in run.notSaved are gathered for the message, because it may
        // add one.
        NoteLastRun(run);

        prompts.Status(QString());
        run.endTime = Now();
        prompts.HideLineDisplay();
        const QString statistics = RunStatistics(run.counters, engine, run.startTime, run.endTime);
        const QString outcome = RunOutcome(run, run.cancel.Requested(), !sFiles.isEmpty());
        WriteToLog(log, outcome);
        WriteToLog(log, statistics);
        // What the run did, after its statistics, when it did anything.
        if (!run.record.Empty())
            for (const QString& line : run.record.Lines())
                WriteToLog(log, line);
        prompts.Status(QString());
        // The files that were not saved are named before the statistics.
        QString notSaved;
        for (const QString& note : run.notSaved)
            notSaved += kCrLf + note;
        if (!notSaved.isEmpty())
            notSaved += kCrLf;
        // The log is closed before the question below, so that the file is complete when the user
        // chooses to view it.
        if (log.enabled)
            CloseLog(log);
        if (prompts.Closing()) {
            // The program closes once the run has ended; nothing more is asked.
        } else if (log.enabled) {
            const int answer =
                prompts.Ask(outcome + QStringLiteral("  View log of activities?       ") + kCrLf +
                                notSaved + statistics,
                            vbYesNo | vbQuestion | vbDefaultButton2, kTitle);
            if (answer == vbYes)
                prompts.ShowLog();
        } else {
            prompts.Ask(outcome + QString(20, QLatin1Char(' ')) + kCrLf + notSaved + statistics,
                        vbOKOnly | vbInformation, kTitle);
        }
        // The record is handed over even when it is empty; the second argument, which also depends
        // on an option, is then false.
        if (!prompts.Closing())
            prompts.RunRecorded(run.record,
                                !run.record.Empty() &&
                                    run.added.Flag(QLatin1String(kShowRunResultsKey), true));
    } catch (const VbError& e) {
        prompts.Busy(false);
        // Emptied so that the list afterwards holds only what NoteLastRun adds, and that is all
        // the error message appends.
        run.notSaved.clear();
        // Files rewritten before the error still need their note, or they could not be put back.
        // When nothing was saved, the note of the run before is left as it is.
        if (!run.savedFiles.empty())
            NoteLastRun(run);
        // Dropped only now, because NoteLastRun may still want to write to the log.
        log.LogFileNo.reset();
        QString unnoted;
        for (const QString& note : run.notSaved)
            unnoted += kCrLf + kCrLf + note;
        prompts.Ask(RunStyleErrorText(e) + QStringLiteral("  Spell checking will be cancelled.") +
                        unnoted,
                    vbCritical | vbOKOnly, QStringLiteral("StartSpellCheck"));
    }
    // Both a completed run and a failed one come through here. EndEngineRun stands last and
    // reports its own errors, so a dictionary that cannot be closed does not keep the lock or the
    // RunEnded call waiting.
    ReleaseProcessFileLock();
    prompts.HideLineDisplay();
    prompts.RunEnded();
    EndEngineRun(engine, prompts);
}
