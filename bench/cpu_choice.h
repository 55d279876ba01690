#pragma once

#include <sched.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace vendrok::bench {

// Puts a thread (0: the calling one), and every thread it starts from here
// on, on one CPU; false where it could not.
inline bool pinToCpu(int cpu, pid_t thread = 0)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return ::sched_setaffinity(thread, sizeof one, &one) == 0;
}

// How long one CPU takes over a short piece of plain work (a dependent chain
// of arithmetic over a small array, in the first-level cache), the least of
// a few tries, in seconds; the calling thread is moved there to run it.
inline double probeCpuSeconds(int cpu)
{
    if (!pinToCpu(cpu))
        return 1e9;
    std::vector<std::uint64_t> cells(1024, 1);
    double least = 1e9;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        std::uint64_t sum = 0;
        for (std::uint32_t i = 0; i < 400'000; ++i) {
            cells[i & 1023] += i;
            sum += cells[(i * 7) & 1023];
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        asm volatile("" : : "r"(sum));
        least = std::min(least, seconds);
    }
    return least;
}

// The CPUs this process may use, those that run plain work fastest first.
// The CPUs of a virtual machine are threads of a host that may give some of
// them a share of a core it also runs other work on: on a quiet 8-core guest
// one to three of its CPUs at a time ran this probe at half speed, for
// minutes on end, and which ones changed. Pinned where it happened to be,
// the link benchmark once took 46 us an exchange instead of 34 and read the
// link 1.13 over the bare client instead of 1.04: the program's own code
// slowed more than the system calls the bare client mostly makes. Among
// CPUs within a tenth of the fastest the later ones come first: the first
// ones take most interrupts.
// The calling thread's own CPUs are given back before it returns.
inline std::vector<int> cpusFastestFirst()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return {};
    struct Probe {
        int cpu;
        double seconds;
    };
    std::vector<Probe> probes;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            probes.push_back({cpu, probeCpuSeconds(cpu)});
    ::sched_setaffinity(0, sizeof allowed, &allowed);
    if (probes.empty())
        return {};
    const double fastest = std::min_element(probes.begin(), probes.end(), [](const Probe& a, const Probe& b) {
                               return a.seconds < b.seconds;
                           })->seconds;
    const auto quick = [fastest](const Probe& p) { return p.seconds <= fastest * 1.1; };
    std::stable_sort(probes.begin(), probes.end(), [&](const Probe& a, const Probe& b) {
        if (quick(a) != quick(b))
            return quick(a);
        if (quick(a))
            return a.cpu > b.cpu;
        return a.seconds < b.seconds;
    });
    std::vector<int> cpus;
    for (const Probe& p : probes)
        cpus.push_back(p.cpu);
    return cpus;
}

// Keeps the calling thread on the fastest CPU while it lives, then gives it
// back the CPUs it had. A comparison run in turns is made on one CPU so that
// its cases meet the same CPU; left to the scheduler, a thread stays on the
// CPU it starts on, which may be one running at half speed.
class OnTheFastestCpu {
public:
    OnTheFastestCpu()
    {
        held_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        const std::vector<int> cpus = cpusFastestFirst();
        if (held_ && !cpus.empty())
            pinToCpu(cpus.front());
    }
    ~OnTheFastestCpu()
    {
        if (held_)
            ::sched_setaffinity(0, sizeof before_, &before_);
    }
    OnTheFastestCpu(const OnTheFastestCpu&) = delete;
    OnTheFastestCpu& operator=(const OnTheFastestCpu&) = delete;

private:
    cpu_set_t before_{};
    bool held_ = false;
};

} // namespace vendrok::bench
