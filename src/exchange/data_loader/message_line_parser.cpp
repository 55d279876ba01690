/*
 * Turns one type-2 line into a message record and stores it in load.messages, at most once per
 * number. The fields are taken strictly in file order: the number, the text lines, then in
 * scale-server mode the server marks. A bad number ends the reading of the file, while a message
 * without text is refused and the reading goes on.
 */
#include "exchange/data_loader/message_line_parser.h"

#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/field_error_block.h"
#include "platform/text_utils.h"
#include "scale/log/log_level.h"
#include "scale/records/record_lookup.h"

#include <algorithm>

namespace vendrok::exchange {
namespace {

using scale::LogError;

constexpr std::string_view kNumberField = "Number - номер сообщения, целое число";
constexpr std::string_view kNoMessageData = "Нет данных в сообщении";

} // namespace

bool ParseMessageLine(DataFileLoad& load)
{
    const auto number = load.takeInt(kNumberField);
    if (!number) {
        const auto lines = fieldErrorLines(load, kShortErrorLabels);
        load.refuseLine(fieldErrorReason(lines));
        load.reportProblem(LogError, {lines[0], lines[1], lines[2]}, DataFileLoad::Report::Always);
        return false;
    }
    scale::MessageRecord m;
    m.Number = *number;
    // Each line as it will read back once written, so that a message whose
    // lines would all be blank then (no-break spaces, control characters,
    // the written separator) is refused now rather than on the next read.
    for (auto& text : m.S)
        text = writtenText(load.takeText(), load.written);
    // One line with text is enough to keep the message; its blank lines are stored with it.
    if (std::all_of(m.S.begin(), m.S.end(),
                    [](const auto& text) { return platform::trimView(text).empty(); })) {
        load.refuseLine(kNoMessageData);
        load.reportProblem(LogError,
                           {std::string(kReportIndent) + "Строка: " + std::to_string(load.lineNumber()) +
                            "; \"" + std::string(kNoMessageData) + "\""});
        return true;
    }
    // Outside scale-server mode these fields are left untaken and the record keeps its defaults.
    // The order matches the one in which messageLine writes them.
    if (load.options.CB_ScalesServer) {
        m.SS_Updated = load.takeFlag();
        m.SS_Delete = load.takeFlag();
        m.SS_DateUpdate = load.takeDateTime();
    }

    // A negative index means that the file has not brought this number yet.
    const long existing = scale::FindMessageByNumber(load.messages, m.Number);
    if (existing < 0) {
        load.messages.append(std::move(m));
        return true;
    }
    load.reportProblem(LogError,
                       {"Данные для ссобщения № " + std::to_string(m.Number) + " уже есть в файле",
                        "Cтрока файла № " + std::to_string(load.lineNumber()) + ": " + load.lineExcerpt(),
                        "Ранее загруженные данные будут перезаписаны последними"});
    // Lines numbered 5, 7 and 5 leave two messages, and number 5 has the texts and marks of the
    // last line.
    load.messages.replace(static_cast<std::size_t>(existing), std::move(m));
    return true;
}

} // namespace vendrok::exchange
