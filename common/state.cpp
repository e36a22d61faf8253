/*
 * Defines the state the program shares as globals and puts it back to its starting values in one
 * call.
 */
#include "common/state.h"

#include "common/do_events.h"

ProjectStateRec ProjectState;
QStringList PrefixList;
QStringList ProjectFiles;
bool CancelRequested = false;

QDateTime RunStartTime;
QDateTime RunEndTime;

int ProjectFilesCount() {
    // The first entry is not counted: three entries give 2.
    return ProjectFiles.isEmpty() ? 0 : int(ProjectFiles.size() - 1);
}

void ResetSharedState() {
    ProjectState = ProjectStateRec{};
    ProjectState.OpenFilterIndex = 1;
    PrefixList.clear();
    ProjectFiles.clear();
    CancelRequested = false;
    RunStartTime = QDateTime();
    RunEndTime = QDateTime();
    ResetDoEvents();
}
