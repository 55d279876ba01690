#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vendrok::test {

namespace call_text {

inline std::string arg(std::string_view text)
{
    return std::string(text);
}
inline std::string arg(const std::filesystem::path& path)
{
    return path.string();
}
inline std::string arg(bool value)
{
    return value ? "true" : "false";
}
template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T> std::string arg(T value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else
        return std::to_string(value);
}

} // namespace call_text

// The calls the fake windows received, across every role, in order, each as
// "name(arg, arg)".
class CallLog {
public:
    std::vector<std::string> all;
    // Benchmarks switch the record off: it is the test's cost, not the program's.
    bool recording = true;

    // The argument texts of every call to one function, in order.
    std::vector<std::string> to(std::string_view name) const;
    std::size_t countOf(std::string_view name) const { return to(name).size(); }

    template <class... Args> void record(std::string_view name, const Args&... args)
    {
        if (!recording)
            return;
        std::string call(name);
        call += '(';
        bool first = true;
        ((call += (first ? "" : ", ") + call_text::arg(args), first = false), ...);
        call += ')';
        all.push_back(std::move(call));
    }
};

// What every fake role shares: it records its calls into a log when it is
// given one, and stays quiet otherwise.
class RecordingFake {
public:
    void recordInto(CallLog* log) { log_ = log; }

protected:
    template <class... Args> void record(std::string_view name, const Args&... args)
    {
        if (log_)
            log_->record(name, args...);
    }
    // Records a one-argument setter and keeps its value.
    template <class Field, class Value> void remember(std::string_view name, Field& field, const Value& value)
    {
        record(name, value);
        field = Field(value);
    }

private:
    CallLog* log_ = nullptr;
};

} // namespace vendrok::test
