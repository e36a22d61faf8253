#include "common/state.h"

ReportInfoRec ReportInfo;
std::int16_t LinesOnPage = 0;
bool InHeader = false;
bool PrintCancelled = false;
bool PreviewOpen = false;

void ResetSharedState() {
    ReportInfo = ReportInfoRec{};
    LinesOnPage = 0;
    InHeader = false;
    PrintCancelled = false;
    PreviewOpen = false;
}
