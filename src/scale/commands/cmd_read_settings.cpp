/*
 * Four settings reads that differ only in name, opcode, reply size and decoder share one template.
 * readSettings clears the record, lets RunCommand send the single opcode byte and report in the
 * record's Result, and decodes only if a reply came back. Another such read needs a record with a
 * Result member and a decoder taking a ByteView and that record.
 */
#include "scale/commands/cmd_read_settings.h"

#include "scale/codecs/settings_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/user_settings_record.h"
#include "scale/session/scale_session.h"

namespace vendrok::scale {

namespace {

// One settings read: the opcode alone, the reply's data decoded into the
// record once the command succeeded.
template <class Record>
void readSettings(ScaleSession& session, Record& result, std::string_view name, std::uint8_t opcode,
                  std::size_t dataBytes, void (*decode)(ByteView, Record&))
{
    // Must come before RunCommand, which is given result.Result: clearing afterwards would wipe
    // the outcome.
    result = Record{};
    const auto reply = RunCommand(session, result.Result,
                                  {.name = name,
                                   .frame = {opcode},
                                   .len = static_cast<std::uint16_t>(dataBytes),
                                   .lp15 = Lp15Check::BeforeOpen});
    if (reply)
        decode(*reply, result);
}

} // namespace

void CmdReadFactorySettings(ScaleSession& session, FactorySettingsRecord& result)
{
    // Record is deduced from both result and the decoder, so pairing a record with another
    // record's decoder does not compile.
    readSettings(session, result, "Считать заводские установки весов", 0x9B, kFactorySettingsBytes,
                 &decodeFactorySettings);
}

void CmdReadUserSettings(ScaleSession& session, UserSettingsRecord& result)
{
    readSettings(session, result, "Считать настройки пользователя", 0x95, kUserSettingsBytes,
                 &decodeUserSettings);
}

void CmdReadAdLines(ScaleSession& session, AdLinesRecord& result)
{
    readSettings(session, result, "Чтение строк рекламной информации", 0x98, kAdLinesBytes, &decodeAdLines);
}

void CmdReadTotals(ScaleSession& session, SalesTotalsRecord& result)
{
    readSettings(session, result, "Итоги по продажам, счетчики", 0x85, kSalesTotalsBytes, &decodeSalesTotals);
}

} // namespace vendrok::scale
