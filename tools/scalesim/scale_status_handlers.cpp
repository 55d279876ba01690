#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"
#include "scalesim/reply_builders.h"
#include "scalesim/sim_wire.h"

namespace vendrok::scalesim {

namespace {

std::uint32_t u32(std::int32_t v)
{
    return static_cast<std::uint32_t>(v);
}

// LP 1.5: weight, unit price and total, big-endian, answering the opcode.
Lp15Start lp15Status(ScaleMemory& memory)
{
    const SimDisplay& d = memory.display;
    return {be32(u32(d.weight)) + be32(u32(d.unitPrice)) + be32(u32(d.total)), nullptr};
}

// LP 1.6(II): the state bits, the weight in two bytes, unit price, total, PLU.
std::string lp16Status(const Lp16Request&, ScaleMemory& memory)
{
    const SimDisplay& d = memory.display;
    std::string data(1, static_cast<char>(d.flags));
    data += le16(u32(d.weight));
    data += le32(u32(d.unitPrice)) + le32(u32(d.total)) + le32(u32(d.plu));
    return lp16Reply(data);
}

// CL5000 "R45F04,0001": a text reply of 49 bytes whose item "W=" carries the
// weight in six hexadecimal digits.
std::string cl5000Status(const ClRequest& request, ScaleMemory& memory)
{
    if (request.head != "R45F04,0001")
        return clErrorReply("R45", "01");
    const SimDisplay& d = memory.display;
    const std::string text = "R45F04,0001.W=" + hex(u32(d.weight) & 0xFFFFFF, 6) +
                             ".U=" + hex(u32(d.unitPrice), 8) + ".T=" + hex(u32(d.total), 8) +
                             ".S=" + hex(d.flags, 2);
    return clTextReply(text);
}

// CL5000J family "RN": weight, unit price, total and PLU at offsets 22 to 37
// of the reply, after twelve bytes of other state.
std::string cl5000jStatus(const CljRequest& request, ScaleMemory& memory)
{
    const SimDisplay& d = memory.display;
    std::string data(12, '\0');
    data[0] = static_cast<char>(d.flags);
    data += le32(u32(d.weight)) + le32(u32(d.unitPrice)) + le32(u32(d.total)) + le32(u32(d.plu));
    return cljFrame(std::string("G") + request.letters[1], 0, data);
}

} // namespace

void addScaleStatusHandlers(HandlerTables& tables)
{
    tables.lp15[0x06] = lp15Status;
    tables.lp16[0x89] = {0, lp16Status};
    tables.cl5000["R45"] = cl5000Status;
    tables.cl5000j["RN"] = cl5000jStatus;
}

} // namespace vendrok::scalesim
