/*
 * Supplies the command lines for goods commands and the last step of a read, which turns a decoded
 * record into a successful result. The write lines build their suffix in one buffer per thread.
 */
#include "scale/protocol/goods_steps.h"

#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"

namespace vendrok::scale::goods_step {

namespace {

constexpr std::string_view kClWriteName = "Записать данные PLU";
constexpr std::string_view kLpWriteName = "Записать PLU данные";

// A bulk upload logs one command per record: its numbers are put together in
// a buffer that keeps its room.
std::string& writeSuffix(std::int32_t plu)
{
    // The returned reference is valid until the next call on the same thread, which overwrites the
    // text. assign drops the previous content, including a department that logClWrite appended.
    thread_local std::string suffix;
    suffix.assign(goods_text::kNumber).append(std::to_string(plu));
    return suffix;
}

} // namespace

std::string numberSuffix(std::int32_t plu)
{
    return std::string(goods_text::kNumber) + std::to_string(plu);
}

std::string departmentSuffix(std::int32_t plu, std::int32_t department)
{
    return numberSuffix(plu) + std::string(goods_text::kDepartment) + std::to_string(department);
}

void logClWrite(ScaleContext& ctx, const GoodsRecord& copy)
{
    std::string& suffix = writeSuffix(copy.PLU);
    suffix.append(goods_text::kDepartment).append(std::to_string(copy.Department));
    logCommandLine(ctx, kClWriteName, suffix);
}

void logLpWrite(ScaleContext& ctx, const GoodsRecord& copy)
{
    logCommandLine(ctx, kLpWriteName, writeSuffix(copy.PLU));
}

ScaleTextRules textRules(const ScaleContext& ctx)
{
    return {ctx.FieldSeparator, ctx.LineMarker};
}

void takeRecord(ScaleContext& ctx, GoodsRecord& result, GoodsRecord record, bool logSuccess)
{
    // The move overwrites the whole result, including the head the command had started, so the
    // head must be reset and marked successful afterwards.
    result = std::move(record);
    result.Result = CmdResult{};
    succeedCommand(ctx, result.Result, logSuccess);
}

} // namespace vendrok::scale::goods_step
