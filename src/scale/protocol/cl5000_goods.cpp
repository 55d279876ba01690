/*
 * Exchanges goods records with the scale as text frames whose numbers are written in hexadecimal.
 * A write has two stages: buildWrite encodes the record into frames.encoded, and write wraps those
 * bytes in a data frame, so buildWrite must have run first. A read goes through a list of
 * departments until one of them answers with something other than "no data". A command counts as
 * done only when ctx.CmdOK is set and the reply itself has the expected content.
 */
#include "scale/protocol/cl5000_goods.h"

#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/cl_frames.h"
#include "scale/codecs/cl_goods_rules.h"
#include "scale/codecs/field_range.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/goods_write_frames.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/goods_steps.h"
#include "scale/records/record_lookup.h"
#include "scale/session/scale_session.h"
#include "scale/wire/hex_text.h"

#include <vector>

namespace vendrok::scale {

namespace {

// write and the delete of all PLUs look for their confirmation anywhere in the reply, while the
// delete of one PLU wants it at the very start.
constexpr std::string_view kAccepted = "W02:O01";
constexpr std::string_view kOneDeleted = "C003:O13\n\n";
constexpr std::string_view kAllDeleted = "C003:O02\n\n";

// The department of the frames; read after the link opened, which may have
// set it.
std::uint32_t department(const ScaleSession& session)
{
    return static_cast<std::uint32_t>(ClDepartment(session.params().CAS_Department));
}

// The departments a read asks, in order: the connection's first.
std::vector<std::int32_t> departmentsToRead(std::int32_t first, bool allDepartments)
{
    // The list holds at least the first department, so the loop in read runs at least once. With
    // bounds of 1 to 4 and a first department of 3, the order would be 3, 1, 2, 4; the d != first
    // test keeps 3 from being asked twice.
    std::vector<std::int32_t> out{first};
    if (allDepartments)
        for (std::int32_t d = ConnectionParams::kDepartmentBounds.min;
             d <= ConnectionParams::kDepartmentBounds.max; ++d)
            if (d != first)
                out.push_back(d);
    return out;
}

} // namespace

Cl5000Goods::Cl5000Goods()
    : GoodsProtocol({.deleteNamesDepartment = true, .rangeDelete = {.ownFailureText = true}})
{
}

void Cl5000Goods::buildWrite(ScaleSession&, GoodsWriteFrames& frames) const
{
    // An encoding error stays inside frames.encoded; write reports it later.
    frames.encoded = encodeCl5000Goods(frames.copy);
}

std::string Cl5000Goods::write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult&) const
{
    ScaleContext& ctx = session.context();
    GoodsRecord& copy = frames.copy;
    const EncodedBytes& body = frames.encoded;
    goods_step::logClWrite(ctx, copy);
    // The command line is already logged here, so a record that could not be encoded still shows
    // up in the log, but nothing is sent.
    if (!body.ok())
        return body.error;
    logReplacedCharacters(ctx, body.replaced);
    // PLU 291 in department 1 gives the head "W02A00123,01".
    const std::string head = "W02A0" + HexDigits(static_cast<std::uint32_t>(copy.PLU), 4) + "," +
                             HexDigits(department(session), 2);
    const Bytes reply = session.Exchange(Cl5000DataFrame(head, body.bytes, 4), 1, true);
    if (ctx.CmdOK && containsAscii(reply, kAccepted))
        return {};
    return std::string(command_text::kNoAnswer);
}

void Cl5000Goods::read(ScaleSession& session, std::int32_t plu, bool allDepartments,
                       GoodsRecord& result) const
{
    ScaleContext& ctx = session.context();
    startResult(result.Result, 1);
    const std::int32_t first = session.params().CAS_Department;
    logCommandLine(ctx, goods_step::kReadName, goods_step::departmentSuffix(plu, first));
    Bytes reply;
    // reply keeps the answer of the last department asked. "No data" after the loop therefore
    // means that every department tried said so, or that the stop flag ended the search early.
    for (const std::int32_t d : departmentsToRead(first, allDepartments)) {
        const std::string frame = "R13F" + HexDigits(static_cast<std::uint32_t>(d), 2) +
                                  HexDigits(static_cast<std::uint32_t>(plu), 6) + ",00\n";
        reply = session.Exchange(asBytes(frame), 1, true);
        if (!ClReplySaysNoData(reply) || ctx.AbortFlag)
            break;
    }
    if (ClReplySaysNoData(reply)) {
        failCommand(ctx, result.Result, command_text::kNoData);
        return;
    }
    GoodsRecord record;
    // A reply that cannot be parsed is reported like silence. The record is parsed into a local,
    // so on failure only the head of result has been changed.
    if (!ctx.CmdOK || reply.empty() || !ParseClPLU(reply, record)) {
        failCommand(ctx, result.Result, command_text::kNoAnswer);
        return;
    }
    goods_step::takeRecord(ctx, result, std::move(record), false);
}

bool Cl5000Goods::remove(ScaleSession& session, std::int32_t plu) const
{
    ScaleContext& ctx = session.context();
    if (plu == kAllNumbers) {
        // The override has to be alive during the exchange, which is why it is a named local and
        // not a temporary.
        ScaleSession::TimeOutOverride longer(session, kClDeleteAllTimeOutMs);
        const Bytes reply = session.Exchange(asBytes("C43A02\n"), 1, true);
        return ctx.CmdOK && containsAscii(reply, kAllDeleted);
    }
    // Department and PLU stand together without a separator, so their fixed widths of 2 and 6
    // digits matter: department 1 and PLU 291 give "C43F13,01000123".
    const std::string frame =
        "C43F13," + HexDigits(department(session), 2) + HexDigits(static_cast<std::uint32_t>(plu), 6) + "\n";
    const Bytes reply = session.Exchange(asBytes(frame), 1, true);
    return ctx.CmdOK && asChars(reply).starts_with(kOneDeleted);
}

} // namespace vendrok::scale
