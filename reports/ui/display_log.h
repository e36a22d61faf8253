#pragma once

#include <functional>

// Shows the activity log of the open file as a report in the preview window; `beforeShow` runs
// just before the preview comes up (the print dialog closes). A missing log gives a notice, and a
// log that cannot be read a message naming it; neither opens the preview nor runs `beforeShow`.
// True when the log was shown.
bool DisplayLog(const std::function<void()>& beforeShow = {});
