/*
 * Has the reader fill the member list and turns the outcome into message boxes and a return value.
 * A thrown error or an empty list gives false; files that were not found are only counted, so the
 * project still loads with them listed.
 */
#include "project/fill_list_box.h"

#include "common/msgbox.h"
#include "common/prompts.h"
#include "common/vb_error.h"
#include "project/project_reader.h"

namespace {
const QString kLoadTitle = QStringLiteral("Load");
} // namespace

bool FillListBox(Project& project, Prompts& prompts) {
    try {
        // Runs before each line of a project file is read. Throwing from here is what unwinds the
        // reader out of its loop.
        ReadProjectMembers(project, [&prompts] {
            prompts.Yield();
            if (prompts.StopRequested())
                throw VbError(ErrDialogCancelled);
        });
    } catch (const VbError& e) {
        // Passed on so that the caller can tell a stop from a failed load, which is false.
        if (e.number() == ErrDialogCancelled)
            throw;
        prompts.Ask(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("FillListBox"));
        return false;
    }
    if (project.members.empty()) {
        prompts.Ask(QStringLiteral("No files found in this project file."),
                    vbExclamation | vbOKOnly, kLoadTitle);
        return false;
    }
    if (project.errors > 0)
        prompts.Ask(QStringLiteral("There were ") + QString::number(project.errors) +
                        QStringLiteral(" error(s) found while loading this project (or file)!  See "
                                       "the project window for error description(s).  These files "
                                       "will not be processed."),
                    vbExclamation | vbOKOnly, kLoadTitle);
    return true;
}
