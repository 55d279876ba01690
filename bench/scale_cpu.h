#pragma once

#include "cpu_choice.h"

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vendrok::bench {

// The simulated scale stands for a device of its own. Left to the scheduler,
// a client sometimes shares the scale's CPU, where an answer needs no wake-up
// of another CPU, and sometimes not: identical replays then differed by half.
// So: puts every thread of this process but the calling one (the simulated
// scales' threads, and the threads they start later) on one CPU, and the
// calling thread, with every process it starts, on another. Nothing moves on
// a machine with a single CPU.
inline void keepTheScaleOnACpuOfItsOwn()
{
    // The two fastest CPUs (cpu_choice.h): the program on the fastest.
    const std::vector<int> fastest = cpusFastestFirst();
    if (fastest.size() < 2)
        return;
    const int cpus[2] = {fastest[1], fastest[0]};
    const pid_t self = ::gettid();
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* task = ::readdir(tasks)) {
            const pid_t thread = static_cast<pid_t>(std::atoi(task->d_name));
            if (thread > 0 && thread != self)
                pinToCpu(cpus[0], thread);
        }
        ::closedir(tasks);
    }
    pinToCpu(cpus[1], self);
    std::printf("simulated scales on CPU %d, the program and the clients on CPU %d\n", cpus[0], cpus[1]);
}

// Puts this thread, and every thread it starts from here on (the simulated
// scale's), on one CPU, the fastest: an exchange then hands the CPU
// from the client to the scale and back, and its time is the work of both
// sides, some 33 us here. Left to the scheduler, an exchange may or may not
// wait for another CPU to wake from idle, as the threads happen to be placed:
// on a quiet 8-core virtual machine its median was 126 us for the bare client
// and the link's least block read 1.04 to 2.44 of the bare client's within
// minutes. Call it before the scale starts.
inline void keepEverythingOnOneCpu()
{
    // The fastest CPU (cpu_choice.h).
    const std::vector<int> fastest = cpusFastestFirst();
    if (fastest.empty() || !pinToCpu(fastest.front()))
        return;
    std::printf("the simulated scale and the clients on CPU %d\n", fastest.front());
}

} // namespace vendrok::bench
