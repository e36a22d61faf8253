#pragma once

#include <QString>

// Shows the activity log of the open file as a report in the preview window and closes the
// print dialog. A missing log gives a notice, and a log that cannot be read a message naming
// it; neither opens the preview nor closes the print dialog.
void DisplayLog();
