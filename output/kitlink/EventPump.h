#pragma once

namespace pw::EventPump {

// One pass of a kit wait: runs the events that are due, sleeping a few
// milliseconds at most when there are none, so a wait costs almost no CPU
// while clicks and received bytes are still handled at once. A wait that
// only events can end (no deadline, no polled state) may sleep longer.
void PumpOnce(int maxSleepMs = 5);

// Runs the events that are due and returns at once: for checks made between
// steps of work (a Cancel click), which must not slow the work down.
void ProcessPending();

// True once the program is shutting down; kit waits then give up.
bool Terminating();
// For the program's exit path (and tests).
void SetTerminating(bool terminating);

} // namespace pw::EventPump
