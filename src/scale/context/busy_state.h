#pragma once

#include "scale/models/scale_model.h"

#include <cstdint>
#include <string_view>

namespace vendrok::scale {

struct ScaleContext;

// The busy state every scale command runs in. Pairs nest (a range read runs a
// one-PLU read per number); only the outermost pair changes the windows: it
// disables what could start a second operation, shows the stop button and the
// progress label, shows the tray icon, and afterwards restores all of it and
// clears the stop request.
void BeginCommand(ScaleContext& context);
void EndCommand(ScaleContext& context);

// Moves the progress gauge (its range set first with SetGaugeRange) and, while
// the tray icon is in use, the tray picture and hint (which names the model).
void ShowProgress(ScaleContext& context, std::int32_t position, ScaleModel model);

// The busy state for one scope: BeginCommand now, EndCommand however the scope
// is left, also by an exception.
class BusyGuard {
public:
    explicit BusyGuard(ScaleContext& context) : context_(context) { BeginCommand(context_); }
    ~BusyGuard() { EndCommand(context_); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    ScaleContext& context_;
};

// What a request gets that would start a command, or change the goods or
// messages, while one runs: the running command's event pump delivered a
// key or a click to the window it was started from.
inline constexpr std::string_view kCommandRunningText =
    "Ошибка! Выполняется команда, дождитесь ее окончания.";

// True while a command runs, the refusal then logged in red: the caller
// starts nothing. False, and nothing done, otherwise.
bool refusedWhileBusy(ScaleContext& context);

// Keeps the operator's stop request over the ends of the busy state while a
// caller's loop runs one command after another (a goods table filled with
// each record's message text): the loop sees the request and stops.
class StopRequestKept {
public:
    explicit StopRequestKept(ScaleContext& context);
    ~StopRequestKept();
    StopRequestKept(const StopRequestKept&) = delete;
    StopRequestKept& operator=(const StopRequestKept&) = delete;

private:
    ScaleContext& context_;
};

} // namespace vendrok::scale
