#include "exchange/data_writers/data_line_format.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_format/data_value_text.h"
#include "platform/text_utils.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"
#include "scale/records/record_text.h"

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
    void add(std::string_view field)
    {
        line_ += field;
        line_ += separator_;
    }
    std::string take() { return std::move(line_); }

private:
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

std::string writtenText(std::string_view text, const DataLineStyle& style)
{
    return SanitizeText(text, style.separator);
}

std::string labelImageField(std::string_view label, const DataLineStyle& style)
{
    return platform::trim(writtenText(label, style));
}

std::string goodsNameField(const scale::GoodsRecord& record, const DataLineStyle& style)
{
    const std::string_view sep = style.separator;
    std::string joined;
    if (record.Align == scale::NameAlign::AsTyped) {
        joined = SanitizeText(record.NameLine1.str(), sep) + SanitizeText(record.NameLine2.str(), sep);
    } else {
        const auto line = [&](std::string_view text) {
            return platform::trim(SanitizeText(scale::StripLineMarker(text, style.marker), sep));
        };
        joined = line(record.NameLine1.str()) + " " + style.marker + " " + line(record.NameLine2.str());
    }
    return SanitizeText(joined, sep);
}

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
    for (const auto& text : m.S)
        line.add(writtenText(text.str(), style));
    if (style.scaleServer)
        addServerMarks(line, m.SS_Updated, m.SS_Delete, m.SS_DateUpdate);
    return line.take();
}

} // namespace vendrok::exchange
