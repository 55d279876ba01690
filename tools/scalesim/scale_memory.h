#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vendrok::scalesim {

// Sales of one goods item since its totals were last cleared.
struct SimSalesTotals {
    // Second, minute, hour, day, month, year - 2000, packed BCD (all 0: never).
    std::array<std::uint8_t, 6> clearedAt{};
    std::int32_t summa = 0;  // hundredths
    std::int32_t weight = 0; // thousandths
    std::int32_t count = 0;
};

// One goods item as the simulated scale holds it. Texts are UTF-8 here; each
// generation's handlers encode them as that scale does on the wire. A name
// line keeps what the scale was sent, padding included.
struct SimGoods {
    std::int32_t plu = 0;
    std::int32_t code = 0;
    std::string nameLine1;
    std::string nameLine2;
    int image = 0;          // logo kind; 0 none
    std::string labelImage; // label-logo text
    int logoNumber = 0;     // CL5000J family: one of the scale's own logos, in place of the text
    std::int32_t price = 0; // hundredths
    std::int32_t tare = 0;  // thousandths
    std::int32_t groupCode = 0;
    std::int32_t messageNumber = 0;
    // Shelf life: a date when lifeYear is not 0, else days.
    std::int32_t lifeDays = 0;
    int lifeYear = 0;
    int lifeMonth = 0;
    int lifeDay = 0;
    int department = 1;
    int goodsType = 1;
    // CL5000J family: the message text that came inside the record (these
    // scales keep messages only with their goods).
    std::string message;
    SimSalesTotals totals;
};

struct SimMessage {
    std::int32_t number = 0;
    std::vector<std::string> lines;
};

// What the scale shows at this moment; the status commands read it.
struct SimDisplay {
    std::uint8_t flags = 0;  // LP 1.6(II): overload, tare, zero, dual range, stable, negative bits
    std::int32_t weight = 0; // thousandths
    std::int32_t unitPrice = 0;
    std::int32_t total = 0;
    std::int32_t plu = 0; // the PLU selected; 0 none
};

// A goods or message record a write brought, the scale having taken it.
struct SimArrival {
    enum class Kind { Goods, Message };
    Kind kind = Kind::Goods;
    std::int32_t number = 0; // PLU or message number

    friend bool operator==(const SimArrival&, const SimArrival&) = default;
};

// What the simulated scale keeps in memory. Command handlers read and change it.
struct ScaleMemory {
    // Goods by PLU, and the highest PLU the scale has room for: a number
    // beyond it is refused as a real scale refuses it.
    std::map<std::int32_t, SimGoods> goods;
    std::int32_t maxPlu = 999999;

    // Messages by number, and the highest number the scale has places for.
    std::map<std::int32_t, SimMessage> messages;
    std::int32_t maxMessage = 1000;
    // Settings blocks by name, as the handlers that own them store them.
    std::map<std::string, std::string> settings;

    // Every record a write brought and the scale took, in the order they
    // came (a blank record that empties its number included): the maps
    // above keep only the last of each number, and in number order.
    std::vector<SimArrival> arrivals;
    void noteArrival(SimArrival::Kind kind, std::int32_t number) { arrivals.push_back({kind, number}); }

    SimDisplay display;
    // The scale's own date and time as the LP 1.6(II) totals carry it: second,
    // minute, hour, day, month, year - 2000, packed BCD.
    std::array<std::uint8_t, 6> clock{0x00, 0x05, 0x14, 0x05, 0x03, 0x24};

    bool hasRoomFor(std::int64_t plu) const { return plu >= 1 && plu <= maxPlu; }
    bool hasRoomForMessage(std::int64_t number) const { return number >= 1 && number <= maxMessage; }
};

} // namespace vendrok::scalesim
