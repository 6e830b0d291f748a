#pragma once

#include <ctime>

namespace tonescope {

// CPU time of the whole process, every thread included, in seconds.
inline double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

} // namespace tonescope
