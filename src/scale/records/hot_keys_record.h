#pragma once

#include "platform/bounded_text.h"
#include "scale/records/cmd_result.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vendrok::scale {

inline constexpr std::size_t kHotKeyCount = 54;

// One hot key: the PLU it calls up and that goods item's name.
struct HotKeyEntry {
    std::int32_t PLU = 0;           // 0 or less: no goods on the key
    platform::BoundedText<80> Name; // filled by the read, never sent

    friend bool operator==(const HotKeyEntry&, const HotKeyEntry&) = default;
};

// The scale's 54 hot keys; Keys[0] is key 1.
struct HotKeysRecord {
    CmdResult Result;
    std::array<HotKeyEntry, kHotKeyCount> Keys;

    friend bool operator==(const HotKeysRecord&, const HotKeysRecord&) = default;
};

} // namespace vendrok::scale
