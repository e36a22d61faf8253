#pragma once

#include <QString>

// Checks one line of a source file and corrects it in place: picks the pieces to check (the text
// in quotes and remarks, or the whole line), runs the spell engine over each with its pop-up and
// the manual-correction window, keeps a caption's accelerator "&" on its letter and splices each
// corrected piece back. A line in which nothing was corrected comes back exactly as it was.
// Sets CancelRequested when the user cancels; an error is reported, logged and cancels too.
void ProcessLine(QString& sLine);
