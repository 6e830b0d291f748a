#pragma once

namespace pw::EventPump {

// One pass of a kit wait: runs the events that are due, sleeping a few
// milliseconds at most when there are none, so a wait costs almost no CPU
// while clicks and received bytes are still handled at once. A wait that
// only events can end (no deadline, no polled state) may sleep longer.
void PumpOnce(int maxSleepMs = 5);

// True once the program is shutting down; kit waits then give up.
bool Terminating();
// For the program's exit path (and tests).
void SetTerminating(bool terminating);

} // namespace pw::EventPump
