#pragma once

#include <QDateTime>

#include <functional>

// The current local date and time, as the run, the log and the reports read it.
QDateTime Now();

// Tests fix the clock; an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);
