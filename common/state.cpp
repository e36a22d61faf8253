#include "common/state.h"

#include "common/do_events.h"

#include <QFile>

ProjectStateRec ProjectState;
QStringList PrefixList;
QStringList ProjectFiles;
bool CancelRequested = false;

QString CheckPiece;
bool WordReported = false;
std::int16_t FilesProcessed = 0;
std::int32_t LinesProcessed = 0;
QDateTime RunStartTime;
QDateTime RunEndTime;

std::unique_ptr<QFile> LogFileNo;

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
    CheckPiece.clear();
    WordReported = false;
    FilesProcessed = 0;
    LinesProcessed = 0;
    RunStartTime = QDateTime();
    RunEndTime = QDateTime();
    LogFileNo.reset();
    ReportInfo = ReportInfoRec{};
    LinesOnPage = 0;
    InHeader = false;
    PrintCancelled = false;
    PreviewOpen = false;
    ResetDoEvents();
}
