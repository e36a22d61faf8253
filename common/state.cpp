#include "common/state.h"

#include "common/do_events.h"

ProjectStateRec ProjectState;
QStringList PrefixList;
QStringList ProjectFiles;
bool CancelRequested = false;

QDateTime RunStartTime;
QDateTime RunEndTime;

ReportInfoRec ReportInfo;
std::int16_t LinesOnPage = 0;
bool InHeader = false;
bool PrintCancelled = false;
bool PreviewOpen = false;

int ProjectFilesCount() {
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
    ReportInfo = ReportInfoRec{};
    LinesOnPage = 0;
    InHeader = false;
    PrintCancelled = false;
    PreviewOpen = false;
    ResetDoEvents();
}
