#pragma once

#include <functional>

namespace vendrok::scale {

// How the link waits between two attempts of an exchange. Tests put in one
// that records the waits without spending them.
class LinkPause {
public:
    virtual ~LinkPause() = default;
    // Waits ms milliseconds; keepWaiting is asked now and then, and the wait
    // ends early when it says no (the operator pressed stop).
    virtual void pause(int ms, const std::function<bool()>& keepWaiting) = 0;
};

// Waits on the real clock in short steps.
class RealPause final : public LinkPause {
public:
    void pause(int ms, const std::function<bool()>& keepWaiting) override;
    static RealPause& instance();
};

} // namespace vendrok::scale
