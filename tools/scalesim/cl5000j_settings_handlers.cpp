#include "scalesim/handler_tables.h"
#include "scalesim/reply_builders.h"
#include "scalesim/scale_memory.h"
#include "scalesim/settings_handlers.h"

namespace vendrok::scalesim {

namespace {

constexpr std::size_t kShopNameBytes = 130;

} // namespace

// "WS": the shop name, 130 data bytes; a stored name is answered "GS" with
// record 1 and the data 01 00 00 00.
void addCl5000jSettingsHandlers(HandlerTables& tables)
{
    tables.cl5000j["WS"] = [](const CljRequest& request, ScaleMemory& memory) {
        if (request.data.size() != kShopNameBytes)
            return cljNegative(request.letters);
        settingsBlock(memory, sim_settings::kShopName) = request.data;
        return cljFrame("GS", 1, std::string{1, 0, 0, 0});
    };
}

} // namespace vendrok::scalesim
