#pragma once

#include <QString>

class RunContext;

// Checks one line of a source file and corrects it in place: picks the pieces to check (the text
// in quotes and remarks, or the whole line), runs the spell engine over each, asks the run's
// prompts about every reported word (the pop-up, the manual-correction window), keeps a caption's
// accelerator "&" on its letter and splices each corrected piece back. A line in which nothing was
// corrected comes back exactly as it was. Sets the run's stop request when the user cancels;
// an error is reported, logged and cancels too.
void ProcessLine(RunContext& run, QString& sLine);

// Where a caption's accelerator "&", taken out before position `k` of a piece whose letter there
// was `letter`, goes back into the corrected piece: before position k when the piece holds that
// letter there (in either letter case), else before the letter just before or just after it; -1
// when none of them is the letter.
qsizetype AcceleratorPlace(const QString& sPiece, qsizetype k, QChar letter);
