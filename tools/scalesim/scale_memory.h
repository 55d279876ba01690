#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vendrok::scalesim {

// One goods item as the simulated scale holds it. Texts are UTF-8 here; each
// generation's handlers encode them as that scale does on the wire.
struct SimGoods {
    std::int32_t plu = 0;
    std::int32_t code = 0;
    std::string nameLine1;
    std::string nameLine2;
    int image = 0;
    std::string labelImage;
    std::int32_t price = 0;
    std::int32_t tare = 0;
    std::int32_t groupCode = 0;
    std::int32_t messageNumber = 0;
    std::int32_t shelfLife = 0; // the value the scale keeps (days, or a date as the wire carries it)
    int department = 1;
    int goodsType = 1;
};

struct SimMessage {
    std::int32_t number = 0;
    std::vector<std::string> lines;
};

// What the simulated scale keeps in memory. Command handlers read and change it.
struct ScaleMemory {
    std::map<std::int32_t, SimGoods> goods;
    std::map<std::int32_t, SimMessage> messages;
    // Settings blocks by name, as the handlers that own them store them.
    std::map<std::string, std::string> settings;
};

} // namespace vendrok::scalesim
