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

// The normal pointer while a window waits for the user, the busy one coming back afterwards.
class NormalPointerWhileAsking {
public:
    NormalPointerWhileAsking();
    ~NormalPointerWhileAsking();
    NormalPointerWhileAsking(const NormalPointerWhileAsking&) = delete;
    NormalPointerWhileAsking& operator=(const NormalPointerWhileAsking&) = delete;

private:
    int m_busy = 0;
};
