#pragma once

#include "scale/codecs/codec_result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

struct GoodsRecord;
struct ScaleContext;

// What the generations' goods parts share: their command lines and how a
// decoded record becomes the result.
namespace goods_step {

// The one-PLU read of LP 1.6(II) and the CL models logs this name.
inline constexpr std::string_view kReadName = "Считать данные PLU";

// " № <plu>", and " Отдел № <department>" after it.
std::string numberSuffix(std::int32_t plu);
std::string departmentSuffix(std::int32_t plu, std::int32_t department);

// The write's command line: the CL and LP generations log it under two word
// orders, the CL ones with the record's department.
void logClWrite(ScaleContext& ctx, const GoodsRecord& copy);
void logLpWrite(ScaleContext& ctx, const GoodsRecord& copy);

ScaleTextRules textRules(const ScaleContext& ctx);

// The record decoded from a reply becomes the result, its head saying success.
void takeRecord(ScaleContext& ctx, GoodsRecord& result, GoodsRecord record, bool logSuccess);

} // namespace goods_step

} // namespace vendrok::scale
