/*
 * Keeps the state of a load and the helpers that take fields and report problems. Once the current
 * line is cut, fields are taken one after another as fieldIndex moves along; a failed integer
 * conversion leaves the position, description and message behind for the report. Problems and
 * notes pass the budget before they reach log(), which also remembers the first error.
 */
#include "exchange/data_loader/data_file_load.h"

#include "exchange/data_format/field_conversion.h"
#include "exchange/data_format/quoted_text.h"
#include "platform/text_utils.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"

namespace vendrok::exchange {

DataFileLoad::DataFileLoad(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                           const LoadProfile& profile, ServerLoadHandler* server)
    : ctx(ctx), profile(profile), server(server), options(ctx.services.options()), connection(connection)
{
    // In merge mode the PLUs already in the records count as used before any line is read.
    if (profile.merge)
        for (const auto& record : ctx.Records.goods())
            usedPlus.add(record.PLU);
}

std::optional<std::int32_t> DataFileLoad::convertField(std::string_view description, bool zeroWhenEmpty,
                                                       bool advance)
{
    // Set before converting, so that it also names a field that fails.
    fieldDescription = description;
    const IntConversion converted =
        zeroWhenEmpty ? GetDelimitedIntOrZero(fields, fieldIndex) : GetDelimitedInt(fields, fieldIndex);
    if (!converted) {
        fieldError = converted.error;
        return std::nullopt;
    }
    // Reached after a successful conversion alone; a peek or a failure leaves the same field next.
    if (advance)
        ++fieldIndex;
    return converted.value;
}

std::optional<std::int32_t> DataFileLoad::takeInt(std::string_view description)
{
    return convertField(description, false, true);
}

std::optional<std::int32_t> DataFileLoad::takeIntOrZero(std::string_view description)
{
    return convertField(description, true, true);
}

std::optional<std::int32_t> DataFileLoad::peekIntOrZero(std::string_view description)
{
    return convertField(description, true, false);
}

std::string_view DataFileLoad::takeText()
{
    // Advances whatever the field holds, even past the last one, where the text is empty. Dates
    // and flags are taken through here, so unusable text in them does not stop the line.
    return fields.field(fieldIndex++);
}

platform::DateTime DataFileLoad::takeDateTime()
{
    return dateTimeFieldValue(takeText(), ctx.clock);
}

std::uint8_t DataFileLoad::takeFlag()
{
    return flagFieldValue(takeText());
}

void DataFileLoad::log(int level, std::string_view text, bool defer)
{
    // Deferred errors are remembered too, but one the budget holds back does not get this far.
    if (level == scale::LogError && firstError.empty())
        firstError = platform::trim(text);
    ctx.Log.LogLine(level, text, defer);
}

void DataFileLoad::refuseLine(std::string_view reason)
{
    // Just the first refusal finds the counter at 0 and stores its line number and reason; later
    // ones are counted.
    if (rejectedLines++ == 0) {
        firstRefusedLine = lineNumber();
        firstRefusal = platform::trim(reason);
    }
}

void DataFileLoad::reportProblem(int level, std::initializer_list<std::string_view> lines, Report how)
{
    // The budget is asked first, so a report marked Always is put to it as well. One admission
    // covers all the lines of a report, which are logged together or not at all.
    if (!budget.admitProblem() && how != Report::Always)
        return;
    for (const auto text : lines)
        log(level, text, how == Report::Deferred);
}

void DataFileLoad::reportNote(int level, std::string_view text)
{
    if (budget.admitNote())
        log(level, text);
}

std::string DataFileLoad::lineExcerpt() const
{
    return quotedExcerpt(line);
}

std::string DataFileLoad::quotedLine() const
{
    return inQuotes(line);
}

} // namespace vendrok::exchange
