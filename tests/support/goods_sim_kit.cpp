/*
 * Builds the values goods tests expect (encoded texts, request frames, log lines, case names) and
 * reads back what the simulator received or holds. Texts have to be encoded before they go into a
 * frame, because the length and the XOR are taken over bytes.
 */
#include "support/goods_sim_kit.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scalesim/reply_builders.h"
#include "scalesim/scale_memory.h"

#include <cstdio>

namespace vendrok::test::kit {

std::string oem(std::string_view utf8)
{
    return platform::encode(platform::CodePage::Oem866, utf8).bytes;
}

std::string cp1251(std::string_view utf8)
{
    return platform::encode(platform::CodePage::Windows1251, utf8).bytes;
}

std::string cl5000Frame(std::string_view head, std::string_view body)
{
    // A 26-byte body gives "L001A:". The XOR byte covers the body alone, not the head or length.
    char length[8];
    std::snprintf(length, sizeof length, "%04X", static_cast<unsigned>(body.size()));
    return std::string(head) + "L" + length + ":" + std::string(body) +
           static_cast<char>(scalesim::clXor(body));
}

std::string cl5000jFrame(std::string_view letters, std::string_view data)
{
    return scalesim::cljFrame(letters, 0, data);
}

std::vector<std::string> withOpenLines(std::vector<std::string> lines, bool serial, const SimFixture& f)
{
    if (serial)
        lines.insert(lines.begin(), {"используем весы: \"Весы №1\"", "открыт \"" + f.sim.ptyPath() + "\""});
    return lines;
}

std::string trimmed(std::string_view text)
{
    return platform::trim(text);
}

std::string modelName(scale::ScaleModel model)
{
    // A value outside the listed models falls through to "unknown".
    switch (model) {
    case scale::ScaleModel::LP15:
        return "LP15";
    case scale::ScaleModel::LP16:
        return "LP16";
    case scale::ScaleModel::CL5000:
        return "CL5000";
    case scale::ScaleModel::CL5000J:
        return "CL5000J";
    case scale::ScaleModel::CL5000JR:
        return "CL5000JR";
    case scale::ScaleModel::CL3000:
        return "CL3000";
    }
    return "unknown";
}

std::string modelAndModeName(const testing::TestParamInfo<ModelAndMode>& info)
{
    // GoogleTest takes only letters, digits and underscores in a case name, hence no spaces or
    // dashes.
    return modelName(info.param.model) + (info.param.memoryOnly ? "_MemoryOnly" : "_ScaleAndMemory");
}

void expectScaleReachedUnlessMemoryOnly(scalesim::Simulator& sim, bool memoryOnly)
{
    // One comparison checks both modes: frames must be absent in memory-only mode and present
    // otherwise. A connection that sent no frame would slip past it, so connections are counted as
    // well.
    EXPECT_EQ(sim.frames().received().empty(), memoryOnly);
    if (memoryOnly) {
        EXPECT_EQ(sim.connectionCount(), 0);
    }
}

std::map<std::int32_t, std::int32_t> pricesOnScale(scalesim::Simulator& sim)
{
    std::map<std::int32_t, std::int32_t> out;
    // Prices are copied inside the callback, so the result keeps no reference into the simulator's
    // memory.
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, goods] : memory.goods)
            out[plu] = goods.price;
    });
    return out;
}

} // namespace vendrok::test::kit
