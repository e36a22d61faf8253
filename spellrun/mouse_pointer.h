#pragma once

// The busy mouse pointer of a run, shown over every window of the program.
void ShowHourglass();
// Puts the normal mouse pointer back.
void RestoreMousePointer();
