/*
 * Turns goods and message records into the text lines of a data file. LineBuilder puts the
 * separator after each field, and texts pass through writtenText first, so that a character of the
 * text cannot be read back as the end of a field. goodsLine and messageLine fix the order of the
 * fields, which the line parsers rely on.
 */
#include "exchange/data_writers/data_line_format.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_format/data_value_text.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"
#include "scale/records/record_text.h"

#include <algorithm>
#include <initializer_list>

namespace vendrok::exchange {
namespace {

using scale::SanitizeText;

class LineBuilder {
public:
    LineBuilder(RecordType type, std::string_view separator) : separator_(separator)
    {
        add(std::to_string(static_cast<std::int32_t>(type)));
    }
    // The separator follows an empty field too, so later fields keep their places: adding 7, an
    // empty text and 9 with ";" gives "7;;9;".
    void add(std::string_view field)
    {
        line_ += field;
        line_ += separator_;
    }
    std::string take() { return std::move(line_); }

private:
    // Only a view: the text of the separator must outlive the builder.
    std::string_view separator_;
    std::string line_;
};

void addServerMarks(LineBuilder& line, std::uint8_t updated, std::uint8_t deleted, platform::DateTime when)
{
    line.add(ZeroOneText(updated));
    line.add(ZeroOneText(deleted));
    line.add(EmptyIfZeroDateTime(when));
}

} // namespace

namespace {

// Whether writing leaves the text as it is: no control character, no
// no-break space, no separator. Most texts are so, and are copied whole.
bool writtenUnchanged(std::string_view text, std::string_view separator)
{
    // The cast matters where char is signed: the bytes of Cyrillic letters would be negative there
    // and pass for control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    if (text.find("\xC2\xA0") != std::string_view::npos)
        return false;
    std::size_t end = 0;
    // A malformed separator stands for every malformed byte: the long way.
    if (!separator.empty() && platform::nextUtf8(separator, end) == platform::kReplacementChar)
        return false;
    // After nextUtf8, end is the length of the separator's first character, and only that
    // character is looked for.
    return separator.empty() || text.find(separator.substr(0, end)) == std::string_view::npos;
}

} // namespace

std::string writtenText(std::string_view text, const DataLineStyle& style)
{
    if (writtenUnchanged(text, style.separator))
        return std::string(text);
    return SanitizeText(text, style.separator);
}

// Trimmed after writing, because characters that writing turns into blanks may stand at either
// end.
std::string labelImageField(std::string_view label, const DataLineStyle& style)
{
    return platform::trim(writtenText(label, style));
}

std::string goodsNameField(const scale::GoodsRecord& record, const DataLineStyle& style)
{
    const std::string_view line1 = record.NameLine1.str();
    const std::string_view line2 = record.NameLine2.str();
    std::string joined;
    // The 2 is for the blanks around the marker.
    joined.reserve(line1.size() + line2.size() + 2 + style.marker.size());
    // The two lines are joined with nothing between them, so in this mode the place of the break
    // is not marked in the field.
    if (record.Align == scale::NameAlign::AsTyped) {
        joined += writtenText(line1, style);
        joined += writtenText(line2, style);
    } else {
        // Each line without its markers, as written, trimmed; most lines need
        // none of it but the trim.
        const auto addLine = [&](std::string_view text) {
            // An empty marker has to be tested first, since find would report it in any text.
            if (writtenUnchanged(text, style.separator) &&
                (style.marker.empty() || text.find(style.marker) == std::string_view::npos)) {
                joined += platform::trimView(text);
                return;
            }
            joined += platform::trimView(writtenText(scale::StripLineMarker(text, style.marker), style));
        };
        addLine(line1);
        // Lines "Milk" and "3%" with the marker "|" give "Milk | 3%". Markers inside the lines are
        // stripped beforehand, so that the one put in here is the only sign of a break.
        joined += ' ';
        joined += style.marker;
        joined += ' ';
        addLine(line2);
    }
    // The lines have been through writtenText, but the marker was added as it is and may itself
    // hold the separator or a control character.
    if (writtenUnchanged(joined, style.separator))
        return joined;
    return SanitizeText(joined, style.separator);
}

// PLU and code are written even when they are 0, while the other numbers and the dates leave an
// empty field for zero. A new field must be added at the same place in the reading of type-1
// lines.
std::string goodsLine(const scale::GoodsRecord& r, const DataLineStyle& style)
{
    LineBuilder line(RecordType::Goods, style.separator);
    line.add(std::to_string(r.PLU));
    line.add(std::to_string(r.Code));
    line.add(EmptyIfZero(r.Align));
    line.add(goodsNameField(r, style));
    line.add(EmptyIfZero(r.Image));
    line.add(labelImageField(r.LabelImage.str(), style));
    line.add(EmptyIfZero(r.Price));
    line.add(EmptyIfZeroDate(r.LifeDate));
    // TypeGoods is converted explicitly because the elements of the list must share one type.
    for (const std::int32_t value :
         {r.LifeDays, r.Tare, r.GroupCode, r.MessageStr, std::int32_t{r.TypeGoods}})
        line.add(EmptyIfZero(value));
    line.add(EmptyIfZeroDateTime(r.RO_DateErase));
    for (const std::int32_t value : {r.RO_TtlSumma, r.RO_TtlWeight, r.RO_TtlCount})
        line.add(EmptyIfZero(value));
    if (style.scaleServer)
        addServerMarks(line, r.SS_Updated, r.SS_Delete, r.SS_DateUpdate);
    return line.take();
}

std::string messageLine(const scale::MessageRecord& m, const DataLineStyle& style)
{
    LineBuilder line(RecordType::Message, style.separator);
    line.add(std::to_string(m.Number));
    // Blank lines are written as empty fields, so the server marks after them stay at a fixed
    // place.
    for (const auto& text : m.S)
        line.add(writtenText(text.str(), style));
    if (style.scaleServer)
        addServerMarks(line, m.SS_Updated, m.SS_Delete, m.SS_DateUpdate);
    return line.take();
}

} // namespace vendrok::exchange
