#pragma once

#include <string>
#include <string_view>

namespace vendrok::scalesim {

struct HandlerTables;
struct ScaleMemory;

// The settings commands: LP 1.6(II) factory and user settings, advertising
// lines, hot keys, sales totals and the clock; the CL5000J-family shop name.
void addLp16SettingsHandlers(HandlerTables& tables);
void addCl5000jSettingsHandlers(HandlerTables& tables);

// The settings blocks of ScaleMemory::settings, kept as the wire carries them.
namespace sim_settings {
inline constexpr std::string_view kFactory = "factory"; // 13 bytes
inline constexpr std::string_view kUser = "user";       // 9 bytes
inline constexpr std::string_view kAdLines = "adLines"; // two lines of 28 bytes, OEM page
inline constexpr std::string_view kHotKeys = "hotKeys"; // 54 PLUs of 4 bytes, little-endian
// Sales totals: the 30 bytes of counters and the 6 BCD bytes of the last
// clearing; the free places that follow them in a reply are counted then.
inline constexpr std::string_view kTotals = "totals";
inline constexpr std::string_view kShopName = "shopName"; // CL5000J family: the 130 data bytes
} // namespace sim_settings

// The block, holding the scale's defaults until something is written to it.
std::string& settingsBlock(ScaleMemory& memory, std::string_view name);

} // namespace vendrok::scalesim
