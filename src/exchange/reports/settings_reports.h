#pragma once

#include <string>

namespace vendrok::scale {
struct AdLinesRecord;
struct FactorySettingsRecord;
struct HotKeysRecord;
struct SalesTotalsRecord;
struct UserSettingsRecord;
} // namespace vendrok::scale

namespace vendrok::exchange {

// The HTML report parts of the settings an LP 1.6(II) scale keeps: each the
// record's title and table, or the error heading when its read failed.
std::string FormatFactoryReport(const scale::FactorySettingsRecord& record);
std::string FormatAdLinesReport(const scale::AdLinesRecord& record);
// Two tables: the keys' PLUs in 6 rows of 9, then a row per key with its
// goods name.
std::string FormatHotKeysReport(const scale::HotKeysRecord& record);
std::string FormatUserSettingsReport(const scale::UserSettingsRecord& record);
std::string FormatTotalsReport(const scale::SalesTotalsRecord& record);

} // namespace vendrok::exchange
