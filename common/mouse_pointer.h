#pragma once

// The busy (hourglass) mouse pointer, shown over every window of the program while work runs.
void ShowHourglass();
// Puts the normal mouse pointer back.
void RestoreMousePointer();

// Shows the busy pointer while it lives; the pointer it found comes back however the work ends.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
