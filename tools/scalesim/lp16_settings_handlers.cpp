/*
 * Serves the settings, hot keys, clock and totals of LP 1.6. Most settings are kept as raw blocks
 * in the scale memory, found by name and passed on without being interpreted, while date and time
 * are checked and written to the clock. Clearing the totals stamps them with that clock, so a date
 * set earlier shows up in later totals replies.
 */
#include "scalesim/handler_tables.h"
#include "scalesim/reply_builders.h"
#include "scalesim/scale_memory.h"
#include "scalesim/settings_handlers.h"
#include "scalesim/sim_wire.h"

#include "platform/date_time.h"

#include <algorithm>

namespace vendrok::scalesim {

namespace {

using namespace sim_settings;

constexpr std::size_t kKeyCount = 54;
constexpr std::size_t kTotalsCounters = 30;
// What the simulated scale has room for, as its totals report free places.
constexpr std::size_t kPluPlaces = 10000;

const std::string kRefused(1, kLp16Refusal);
const std::string kAccepted(1, kLp16Ack);

Lp16Command replyWith(std::string_view block)
{
    // Only the view is captured, so the characters behind it have to outlive the handler tables.
    return {0, [block](const Lp16Request&, ScaleMemory& memory) {
                return lp16Reply(settingsBlock(memory, block));
            }};
}

Lp16Command store(std::string_view block, std::size_t length)
{
    return {length, [block](const Lp16Request& request, ScaleMemory& memory) {
                // The whole block is replaced; it keeps its size because the engine delivers
                // exactly the registered length.
                settingsBlock(memory, block) = request.payload;
                return kAccepted;
            }};
}

// Three values, each as a tens and a units digit byte; false when a byte is
// not a digit.
bool digitPairs(std::string_view payload, int (&values)[3])
{
    // The bytes 3 and 1 give 31. A BCD byte such as 0x31 is 49 and fails the test. On failure,
    // values before the bad pair are already filled in.
    for (int i = 0; i < 3; ++i) {
        const auto tens = static_cast<std::uint8_t>(payload[2 * i]);
        const auto units = static_cast<std::uint8_t>(payload[2 * i + 1]);
        if (tens > 9 || units > 9)
            return false;
        values[i] = tens * 10 + units;
    }
    return true;
}

std::string setDate(const Lp16Request& request, ScaleMemory& memory)
{
    int v[3] = {};
    // Day, month and year arrive in that order, the year as two digits counted from 2000. Checking
    // comes before the first write, so a refused date leaves the clock as it was.
    if (!digitPairs(request.payload, v) || !platform::isValidDate(2000 + v[2], v[1], v[0]))
        return kRefused;
    memory.clock[3] = bcd(v[0]);
    memory.clock[4] = bcd(v[1]);
    memory.clock[5] = bcd(v[2]);
    return kAccepted;
}

std::string setTime(const Lp16Request& request, ScaleMemory& memory)
{
    int v[3] = {};
    if (!digitPairs(request.payload, v) || v[0] > 23 || v[1] > 59 || v[2] > 59)
        return kRefused;
    // The clock runs from seconds up to year, the reverse of the hours, minutes and seconds
    // received: 13:05:09 is stored as 0x09 0x05 0x13.
    memory.clock[2] = bcd(v[0]);
    memory.clock[1] = bcd(v[1]);
    memory.clock[0] = bcd(v[2]);
    return kAccepted;
}

std::string totals(ScaleMemory& memory)
{
    const auto freeOf = [](std::size_t places, std::size_t used) {
        // The sizes are unsigned, so subtracting more than there is would wrap to a huge number; a
        // full scale reports 0.
        return static_cast<std::uint32_t>(places > used ? places - used : 0);
    };
    // This is a copy: the free places are appended to the reply only, and the stored block does
    // not grow with each read.
    std::string data = settingsBlock(memory, kTotals);
    data += le16(freeOf(kPluPlaces, memory.goods.size()));
    data += le16(freeOf(static_cast<std::size_t>(memory.maxMessage), memory.messages.size()));
    return lp16Reply(data);
}

std::string clearTotals(ScaleMemory& memory)
{
    // A reference, unlike in totals, so that the stored block itself changes. It has to hold the
    // 30 counter bytes and the clock after them.
    std::string& block = settingsBlock(memory, kTotals);
    std::fill(block.begin(), block.begin() + kTotalsCounters, '\0');
    std::copy(memory.clock.begin(), memory.clock.end(), block.begin() + kTotalsCounters);
    return kAccepted;
}

// The hot key a request names (1 to 54), or 0.
std::size_t keyOf(std::string_view payload, std::size_t at)
{
    const auto key = static_cast<std::uint8_t>(payload[at]);
    return key >= 1 && key <= kKeyCount ? key : 0;
}

} // namespace

void addLp16SettingsHandlers(HandlerTables& tables)
{
    tables.lp16[0x9B] = replyWith(kFactory);
    tables.lp16[0x95] = replyWith(kUser);
    tables.lp16[0x8A] = store(kUser, 9);
    tables.lp16[0x98] = replyWith(kAdLines);
    tables.lp16[0x94] = store(kAdLines, 56);
    tables.lp16[0x96] = {1, [](const Lp16Request& request, ScaleMemory& memory) {
                             const std::size_t key = keyOf(request.payload, 0);
                             if (key == 0)
                                 return kRefused;
                             // Keys count from 1 and take four bytes each, so key 3 is read from
                             // offset 8.
                             return lp16Reply(settingsBlock(memory, kHotKeys).substr(4 * (key - 1), 4));
                         }};
    tables.lp16[0x8B] = {
        5, [](const Lp16Request& request, ScaleMemory& memory) {
            // A write names its key after the four bytes of the value, a read in its only byte.
            const std::size_t key = keyOf(request.payload, 4);
            if (key == 0)
                return kRefused;
            // Four bytes replace four, so the other keys stay at their offsets.
            settingsBlock(memory, kHotKeys).replace(4 * (key - 1), 4, request.payload.substr(0, 4));
            return kAccepted;
        }};
    tables.lp16[0x85] = {0, [](const Lp16Request&, ScaleMemory& memory) { return totals(memory); }};
    tables.lp16[0x86] = {0, [](const Lp16Request&, ScaleMemory& memory) { return clearTotals(memory); }};
    // Six bytes are the three digit pairs that digitPairs reads without a length check.
    tables.lp16[0x99] = {6, &setDate};
    tables.lp16[0x9A] = {6, &setTime};
}

} // namespace vendrok::scalesim
