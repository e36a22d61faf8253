#pragma once

// Shows the busy (hourglass) mouse pointer while it lives; the normal pointer comes back however
// the report ends.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
