#pragma once

#include "platform/date_time.h"
#include "scale/context/app_service_kinds.h"

#include <string>
#include <string_view>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The scale server's error box: reports an error to the operator while the
// server goes on. At most one is open: a new box closes the previous one
// first, through the handle the windows gave for it (a window of the same
// title that is not ours stays open), and the program closes the last one
// when it closes.
class MesBox {
public:
    explicit MesBox(scale::ScaleContext& ctx) : ctx_(ctx) {}
    MesBox(const MesBox&) = delete;
    MesBox& operator=(const MesBox&) = delete;

    // Closes the previous box, then asks the windows for a new one titled
    // with the time and the caption; returns at once.
    void ShowMesBox(std::string_view caption, std::string_view text);
    // Closes the last box shown, when the operator has not closed it already.
    void CloseMesBox();

    // The handle of the last box shown; kNoErrorBox when none is known.
    scale::ErrorBoxHandle lastBox() const { return lastBox_; }

private:
    scale::ScaleContext& ctx_;
    scale::ErrorBoxHandle lastBox_ = scale::kNoErrorBox;
};

// "hh:mm dd.mm.yy " followed by the caption.
std::string errorBoxTitle(platform::DateTime when, std::string_view caption);

} // namespace vendrok::exchange
