#include "spellrun/keep_for_project.h"

#include "common/msgbox.h"
#include "common/vb_error.h"
#include "safety/activity_log.h"
#include "settings/added_options.h"
#include "settings/project_words.h"
#include "spellrun/run_context.h"
#include "spellrun/run_prompts.h"

ProjectSettings RunSettings(const RunContext& run) {
    return ProjectSettings{run.options, run.prefixes, run.added, run.addedUnreadable};
}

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

void KeepForProject(RunContext& run, WordOutcome::Kind kind, const QString& sWord) {
    if (!KeepsForProject(kind))
        return;
    const bool toWordList = kind == WordOutcome::Kind::AddToWordList;
    const ProjectSettings settings = RunSettings(run);
    QString done;
    try {
        if (toWordList) {
            AddToProjectWordList(settings, sWord);
            done = QStringLiteral("Added to the project's word list: ") + sWord +
                   QStringLiteral("  in: ") + ProjectWordList(settings);
        } else {
            const QStringList words = IgnoreInProject(settings, sWord);
            run.added.SetList(QLatin1String(kIgnoredWordsKey), words);
            run.prompts.ProjectIgnoreListSaved(words);
            done = QStringLiteral("Ignored in the project: ") + sWord;
        }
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
    WriteToLog(run.log, done);
}
