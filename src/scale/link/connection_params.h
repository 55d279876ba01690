#pragma once

#include "scale/context/spin_bounds.h"
#include "scale/models/scale_model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {

// How the program reaches the scale. A data file may leave neither chosen.
enum class LinkKind : std::uint8_t { None, Serial, Tcp };

// The serial speeds the connection window offers, in the order of its list;
// data files store the position, the serial link uses the text.
inline constexpr std::array<std::string_view, 6> kBaudTexts = {"4800",  "9600",  "19200",
                                                               "38400", "57600", "115200"};
// The position of the speed a serial link runs at where none is chosen
// (19200).
inline constexpr std::int32_t kUnchosenBaudIndex = 2;

// The connection parameters of the selected scale, as the connection window
// holds them at the moment they are read. Field names follow its controls.
struct ConnectionParams {
    static constexpr SpinBounds kPortBounds{1, 32767};
    static constexpr SpinBounds kNumberBounds{1, 99};
    static constexpr SpinBounds kTimeOutBounds{1, 9999};
    static constexpr std::int32_t kTimeOutStep = 100;
    static constexpr std::int32_t kTimeOutFallback = 1000; // used when a stored time-out is out of bounds
    static constexpr SpinBounds kRepBounds{0, 100};
    static constexpr SpinBounds kDepartmentBounds{1, 99};
    static constexpr SpinBounds kSprNumCharBounds{10, 250};
    // The longest port name or address: a serial device path may be long, a
    // dotted address is at most 15 characters.
    static constexpr std::size_t kAddressMaxChars = 255;
    // -1: no speed chosen.
    static constexpr SpinBounds kBaudIndexBounds{-1, static_cast<std::int32_t>(kBaudTexts.size()) - 1};

    // Defaults are what the window shows for a scale without a settings file.
    // The model radio buttons; none chosen is possible after a data file.
    std::optional<ScaleModel> Model = ScaleModel::LP16;
    LinkKind Link = LinkKind::Tcp;
    std::string CAS_IP_or_COM;        // serial port name (a bare number n means COMn) or dotted IPv4
    std::int32_t CAS_Port = 1;        // TCP port
    std::int32_t CAS_Number = 1;      // scale number, the LP 1.6(II) address byte
    std::int32_t CAS_TimeOut = 1000;  // reply and connect time-out, ms
    std::int32_t CAS_COM_Speed = -1;  // position in kBaudTexts, -1 none
    std::int32_t CAS_Rep = 5;         // repeats of a failed exchange
    std::int32_t CAS_Department = 1;  // CL department
    std::int32_t CAS_SprNumChar = 40; // characters per name line on CL models

    // The model the commands work with: none chosen counts as LP 1.6(II).
    ScaleModel effectiveModel() const { return Model.value_or(ScaleModel::LP16); }
    ProtocolGeneration generation() const { return generationOf(effectiveModel()); }

    // The speed list's text at CAS_COM_Speed ("" when the position is outside the list).
    std::string_view baudText() const;

    // A copy with every numeric field held within its bounds, as the
    // window's spin edits and list keep them when the program writes them.
    ConnectionParams clamped() const;

    friend bool operator==(const ConnectionParams&, const ConnectionParams&) = default;
};

} // namespace vendrok::scale
