#pragma once

// Hands control to the event loop, so that keys (Esc) reach the windows and the status line
// repaints. Calls that come within a few milliseconds of the last one return at once: a person
// sees no difference, and long loops stay fast.
void DoEvents();

// The next DoEvents() runs the event loop whatever the time since the last one.
void ResetDoEvents();
