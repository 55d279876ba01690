#pragma once

#include <cstddef>

namespace vendrok::exchange {

// Bounds what one load writes to the log about single lines, so that a file
// full of garbage gives a readable log (and a quick load) with a summary
// instead of one entry per line.
class LoadReportBudget {
public:
    static constexpr std::size_t kMaxProblemReports = 100; // bad lines, duplicates
    static constexpr std::size_t kMaxNotes = 100;          // comments and keyword lines

    // Whether the next report may be logged; counts it as left out otherwise.
    bool admitProblem() { return admit(problems_, suppressedProblems_, kMaxProblemReports); }
    bool admitNote() { return admit(notes_, suppressedNotes_, kMaxNotes); }

    std::size_t suppressedProblems() const { return suppressedProblems_; }
    std::size_t suppressedNotes() const { return suppressedNotes_; }

private:
    static bool admit(std::size_t& count, std::size_t& suppressed, std::size_t limit)
    {
        if (count < limit) {
            ++count;
            return true;
        }
        ++suppressed;
        return false;
    }

    std::size_t problems_ = 0;
    std::size_t notes_ = 0;
    std::size_t suppressedProblems_ = 0;
    std::size_t suppressedNotes_ = 0;
};

} // namespace vendrok::exchange
