#include "exchange/data_loader/goods_line_parser.h"

#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/field_error_block.h"
#include "platform/text_utils.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/models/model_traits.h"
#include "scale/records/record_lookup.h"

#include <cmath>
#include <string>
#include <utility>

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogError;

constexpr std::string_view kPluField = "PLU - PLU, целое число";
constexpr std::string_view kCodeField = "Code - код товара, целое число";
constexpr std::string_view kAlignField =
    "Align - выравнивание: 0-по центру, 1-по левому краю, 2-оставить как есть";
constexpr std::string_view kImageField = "Image - код картинки, число: 0, 1, 2";
constexpr std::string_view kPriceField = "Price - цена, целое число";
constexpr std::string_view kLifeDaysField = "LifeDays - срок годности, число дней";
constexpr std::string_view kTareField = "Tare - тара, целое число";
constexpr std::string_view kGroupCodeField = "GroupCode - код группы, целое число";
constexpr std::string_view kMessageStrField = "MessageStr - номер сообщения, целое число";
constexpr std::string_view kTypeGoodsField =
    "TypeGoods - Тип товара для CAS CL ХХХХ (0, 1 - весовой, 2 - штучный, 3 - счетный) ";

// About what one goods line takes in a file; it sizes the load's set.
constexpr std::uint64_t kTypicalGoodsLineBytes = 64;

// The scale-server marks follow the sales totals.
constexpr std::size_t kFirstServerField = 19;

// Reports the field that did not convert; the line is dropped. Whether the
// reading goes on is the option's choice.
bool fieldFailed(DataFileLoad& load)
{
    const bool stop = load.options.CB_NotBreak;
    const auto lines = fieldErrorLines(load, kGoodsErrorLabels);
    load.refuseLine(fieldErrorReason(lines));
    const std::string last =
        std::string(kReportIndent) +
        (stop ? "Прерываем обработку файла (см. \"настройки\"/\"параметры программы\")"
              : "Продолжаем обработку файла дальше (см. \"настройки\"/\"параметры программы\")");
    load.reportProblem(LogError, {lines[0], lines[1], lines[2], last},
                       stop ? DataFileLoad::Report::Always : DataFileLoad::Report::Normal);
    return !stop;
}

// Merge mode, a line without a PLU: the PLU of the database record with the
// line's item code, or the lowest free one. A line without a code never
// takes the PLU of a record that merely has no code either. 0 when no PLU
// is free.
std::optional<std::int32_t> pluForCode(DataFileLoad& load, std::int32_t code)
{
    const std::string codeText = std::to_string(code);
    load.log(LogCommand, " СВ: PLU для кода " + codeText + " не задано в исходном файле.");
    const auto& database = load.ctx.Records.goods();
    const long found = code != 0 ? scale::FindGoodsByCode(database, code) : -1;
    if (found >= 0 && database[static_cast<std::size_t>(found)].PLU >= 1) {
        const std::int32_t plu = database[static_cast<std::size_t>(found)].PLU;
        load.log(LogCommand, " СВ: с кодом " + codeText + " найдено PLU: " + std::to_string(plu));
        return plu;
    }
    const std::int32_t plu = load.usedPlus.FirstFreePLU();
    if (plu == 0) {
        load.refuseLine("нет свободного PLU для кода " + codeText);
        load.reportProblem(LogError, {" СВ: для кода " + codeText + " нет свободного PLU (все от 1 до " +
                                      std::to_string(UsedPluSet::kMaxFreePLU) + " заняты), строка файла № " +
                                      std::to_string(load.lineNumber()) + " не загружена"});
        return std::nullopt;
    }
    load.log(LogCommand, " СВ: коду " + codeText + " присвоен PLU: " + std::to_string(plu));
    return plu;
}

// A name text settles the record's name and both name lines. The lines are
// cut from the whole text: a file written from lines of 40 characters holds
// a name field longer than the name keeps, and cutting the text first would
// cost the second line its end on every reload.
// The width the record's lines take on the load's scale, and the marker.
scale::NameWrapParams nameWrapParams(const DataFileLoad& load, const scale::GoodsRecord& r,
                                     std::string_view marker)
{
    return {
        scale::nameLineWidth(load.connection.effectiveModel(), r.Image != 0, load.connection.CAS_SprNumChar),
        marker};
}

void wrapName(const DataFileLoad& load, std::string_view nameText, std::string_view marker,
              scale::GoodsRecord& r)
{
    std::string line1;
    std::string line2;
    const auto wrapped =
        scale::WrapGoodsName(nameText, line1, line2, r.Align, nameWrapParams(load, r, marker));
    r.NameLine1 = line1;
    r.NameLine2 = line2;
    r.Name = wrapped.JoinedName;
}

// Whether the written name field reads back with the words of the lines the
// text gave, where they stand on the line aside: the writer trims each line
// and puts blanks around the marker, so a reload may centre a line one place
// over or join a name without marker around one, but it loses nothing. Names
// kept as typed read back exactly.
bool nameReadsBackWhole(const DataFileLoad& load, const scale::GoodsRecord& r, std::string_view marker,
                        std::string_view written)
{
    // The joined name would carry a marker the program does not write.
    if (marker != load.written.marker)
        return false;
    const std::string_view line1 = r.NameLine1.str();
    const std::string_view line2 = r.NameLine2.str();
    if (writtenText(line1, load.written) != line1 || writtenText(line2, load.written) != line2)
        return false;
    std::string back1;
    std::string back2;
    const auto back =
        scale::WrapGoodsName(written, back1, back2, r.Align, nameWrapParams(load, r, load.written.marker));
    // As typed, the name is the lines one after the other; a marker too far
    // joins them with a blank, which a reload does not.
    if (r.Align == scale::NameAlign::AsTyped)
        return back1 == line1 && back2 == line2 && back.JoinedName == r.Name.str();
    return platform::trimView(back1) == platform::trimView(line1) &&
           platform::trimView(back2) == platform::trimView(line2);
}

// A name keeps the lines and the joined name the name rule gives its text.
// Where the writer would change what the lines hold (it blanks separators
// and control characters, drops the marker from inside the lines and joins
// them with the marker it writes, which may not be the file's), the record
// takes what a reload of its written field gives instead, so that a reload
// finds what the scale got.
void settleName(const DataFileLoad& load, std::string_view nameText, std::string_view marker,
                scale::GoodsRecord& r)
{
    wrapName(load, nameText, marker, r);
    std::string written = goodsNameField(r, load.written);
    if (nameReadsBackWhole(load, r, marker, written))
        return;
    // A marker too far for the line puts no marker into the name, but the
    // written field joins the lines with one, which may then fit: wrapped
    // until the field stays (once more at most, as far as is known).
    for (int round = 0; round < 3; ++round) {
        wrapName(load, written, load.written.marker, r);
        std::string again = goodsNameField(r, load.written);
        if (again == written)
            return;
        written = std::move(again);
    }
}

// The label as a reload of its written field gives it: without blanks at the
// ends, also where the cut to the field's length leaves them.
void settleLabel(const DataFileLoad& load, std::string_view labelText, scale::GoodsRecord& r)
{
    r.LabelImage = labelImageField(labelText, load.written);
    r.LabelImage = platform::trim(r.LabelImage.str());
}

// The sales totals: a field that does not convert ends them quietly, and the
// rest keep what they held.
void takeTotals(DataFileLoad& load, scale::GoodsRecord& r)
{
    r.RO_DateErase = load.takeDateTime();
    for (std::int32_t* total : {&r.RO_TtlSumma, &r.RO_TtlWeight, &r.RO_TtlCount}) {
        const auto value = load.takeIntOrZero({});
        if (!value)
            return;
        *total = *value;
    }
}

} // namespace

bool ParseGoodsLine(DataFileLoad& load)
{
    std::int32_t plu = 0;
    if (!load.profile.merge) {
        const auto value = load.takeInt(kPluField);
        if (!value)
            return fieldFailed(load);
        if (*value < 1) {
            --load.fieldIndex; // the PLU field is the one refused
            load.fieldError = "номер PLU должен быть не меньше 1";
            return fieldFailed(load);
        }
        plu = *value;
    } else {
        const auto value = load.takeIntOrZero(kPluField);
        if (!value)
            return fieldFailed(load);
        plu = *value;
        if (plu < 1) {
            const auto code = load.peekIntOrZero(kPluField);
            if (!code)
                return fieldFailed(load);
            const auto assigned = pluForCode(load, *code);
            if (!assigned)
                return true;
            plu = *assigned;
        }
    }

    // A later line with the same PLU overwrites the earlier one's record.
    const long existing = scale::FindGoodsByPLU(load.goods, plu);
    scale::GoodsRecord r =
        existing >= 0 ? load.goods[static_cast<std::size_t>(existing)] : scale::GoodsRecord{};
    r.PLU = plu;

    // Each number goes to its field; false when it does not convert.
    const auto take = [&load](std::string_view description, std::int32_t& target) {
        const auto value = load.takeIntOrZero(description);
        if (value)
            target = *value;
        return value.has_value();
    };
    std::int32_t align = 0;
    std::int32_t image = 0;
    if (!take(kCodeField, r.Code) || !take(kAlignField, align))
        return fieldFailed(load);
    r.Align = align >= 0 && align <= 2 ? align : 0;
    const std::string_view nameText = load.takeText();
    if (!take(kImageField, image))
        return fieldFailed(load);
    r.Image = static_cast<std::uint8_t>(image);
    settleName(load, nameText, load.ctx.LineMarker, r);
    settleLabel(load, load.takeText(), r);

    if (!take(kPriceField, r.Price))
        return fieldFailed(load);
    // The shelf-life date is written without its time of day, so a time
    // given with it is dropped here: a reload must find the same date.
    r.LifeDate = std::trunc(load.takeDateTime());
    std::int32_t type = 0;
    if (!take(kLifeDaysField, r.LifeDays) || !take(kTareField, r.Tare) ||
        !take(kGroupCodeField, r.GroupCode) || !take(kMessageStrField, r.MessageStr) ||
        !take(kTypeGoodsField, type))
        return fieldFailed(load);
    const auto typeByte = static_cast<std::uint8_t>(type);
    r.TypeGoods = typeByte == 0 ? 1 : typeByte;

    takeTotals(load, r);
    load.fieldIndex = kFirstServerField; // whatever the totals took
    if (load.options.CB_ScalesServer) {
        r.SS_Updated = load.takeFlag();
        r.SS_Delete = load.takeFlag();
        r.SS_DateUpdate = load.takeDateTime();
    } else {
        r.SS_Updated = 0;
        r.SS_Delete = 0;
        r.SS_DateUpdate = 0;
    }

    if (existing >= 0) {
        load.reportProblem(LogError,
                           {"Данные для PLU № " + std::to_string(plu) + " уже есть в файле",
                            "Cтрока файла № " + std::to_string(load.lineNumber()) + ": " + load.lineExcerpt(),
                            "Ранее загруженные данные будут перезаписаны последними"});
        load.goods.replace(static_cast<std::size_t>(existing), std::move(r));
        load.goodsNames[static_cast<std::size_t>(existing)] =
            load.keepGoodsName(nameText, load.ctx.LineMarker);
    } else {
        // Room for the file's goods at once: moving every record again each
        // time a large set grows would cost more than reading them.
        if (load.goods.empty())
            load.goods.reserve(load.fileBytes / kTypicalGoodsLineBytes);
        load.goods.append(std::move(r));
        load.goodsNames.push_back(load.keepGoodsName(nameText, load.ctx.LineMarker));
    }
    if (load.profile.merge)
        load.usedPlus.add(plu);
    return true;
}

void RewrapGoodsNames(DataFileLoad& load, const scale::ConnectionParams& now)
{
    const auto widths = [](const scale::ConnectionParams& c) {
        return std::pair{scale::nameLineWidth(c.effectiveModel(), false, c.CAS_SprNumChar),
                         scale::nameLineWidth(c.effectiveModel(), true, c.CAS_SprNumChar)};
    };
    if (widths(now) == widths(load.connection))
        return;
    load.connection = now;
    for (std::size_t i = 0; i < load.goods.size(); ++i) {
        const auto& source = load.goodsNames[i];
        load.goods.update(i, [&](scale::GoodsRecord& r) {
            settleName(load, load.goodsNameText(source), source.marker, r);
        });
    }
    // The goods already in memory go to the same scale: they take the lines
    // a save and a reload would give them.
    if (load.ctx.Records.goods().empty())
        return;
    auto& inMemory = load.ctx.Records.goodsToChange();
    for (std::size_t i = 0; i < inMemory.size(); ++i)
        inMemory.update(i, [&](scale::GoodsRecord& r) {
            const std::string written = goodsNameField(r, load.written);
            settleName(load, written, load.written.marker, r);
        });
}

} // namespace vendrok::exchange
