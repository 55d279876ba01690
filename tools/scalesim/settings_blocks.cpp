#include "scalesim/settings_handlers.h"

#include "scalesim/scale_memory.h"
#include "scalesim/sim_wire.h"

#include <string>

namespace vendrok::scalesim {

namespace {

std::string defaultBlock(std::string_view name)
{
    using namespace sim_settings;
    if (name == kFactory) // 15 kg, points 3/2/2, dual range, divisions 5/2, price per kg, tare 5.999 kg
        return {'\x98', '\x3A', 3, 2, 2, 1, 5, 2, '\xE8', '\x03', 0, '\x6F', '\x17'};
    if (name == kUser) // department 1, label 2, barcode 1, shift 0, PLU and dates printed, from 20 g
        return {1, 0, 0, 2, 1, 0, 0x34, 20, 0};
    if (name == kAdLines)
        return textField(platform::CodePage::Oem866, "Добро пожаловать!", 28, ' ') +
               textField(platform::CodePage::Oem866, "Спасибо за покупку", 28, ' ');
    if (name == kHotKeys)
        return std::string(54 * 4, '\0');
    if (name == kTotals) {
        std::string totals(30, '\0');
        totals += {0x00, 0x00, 0x08, 0x01, 0x03, 0x24}; // cleared 1 March 2024, 08:00:00
        return totals;
    }
    if (name == kShopName)
        return std::string(130, '\0');
    return {};
}

} // namespace

std::string& settingsBlock(ScaleMemory& memory, std::string_view name)
{
    const auto [it, added] = memory.settings.try_emplace(std::string(name));
    if (added)
        it->second = defaultBlock(name);
    return it->second;
}

} // namespace vendrok::scalesim
