/*
 * Compares two goods records field by field and words each difference as a log line. A table
 * holds, for each compared field, its wording, a function that decides equality and one that
 * writes the value; goodsDifferenceLines walks it from top to bottom. The merge takes an empty
 * result to mean that the record is unchanged, so the equality functions decide whether a record
 * is replaced, not only what is logged.
 */
#include "exchange/server_merge/goods_difference.h"

#include "exchange/data_writers/data_line_format.h"
#include "platform/date_format.h"
#include "platform/text_utils.h"
#include "scale/records/goods_record.h"
#include "scale/records/record_text.h"

#include <string_view>

namespace vendrok::exchange {
namespace {

std::string quotedTrimmed(std::string_view text)
{
    return "\"" + platform::trim(text) + "\"";
}

// " - различие в <what>: <old word>: <old>; <new word>: <new>;"
std::string differenceLine(std::string_view what, std::string_view oldWord, std::string_view before,
                           std::string_view newWord, std::string_view after)
{
    std::string line = " - различие в ";
    line += what;
    line += ": ";
    line += oldWord;
    line += ": ";
    line += before;
    line += "; ";
    line += newWord;
    line += ": ";
    line += after;
    line += ";";
    return line;
}

// The compared fields in the order their difference lines come, each with
// how it is compared and written.
struct ComparedField {
    std::string_view what;
    std::string_view oldWord;
    std::string_view newWord;
    // Each comparison takes the style so that one pointer type fits them all; only the name
    // comparison makes use of it.
    bool (*same)(const scale::GoodsRecord&, const scale::GoodsRecord&, const DataLineStyle&);
    std::string (*text)(const scale::GoodsRecord&);
};

template <auto Member>
bool sameValue(const scale::GoodsRecord& a, const scale::GoodsRecord& b, const DataLineStyle&)
{
    return a.*Member == b.*Member;
}

template <auto Member>
bool sameTrimmed(const scale::GoodsRecord& a, const scale::GoodsRecord& b, const DataLineStyle&)
{
    return platform::trimView(a.*Member) == platform::trimView(b.*Member);
}

// A name read from an input file keeps the joined form its text gives
// ("Хлеб" without marker), while the database read back from its file joins
// the same lines around the marker ("Хлеб | "): names that are written the
// same are the same name.
bool sameName(const scale::GoodsRecord& a, const scale::GoodsRecord& b, const DataLineStyle& style)
{
    // The written forms are built only when the trimmed names differ.
    return sameTrimmed<&scale::GoodsRecord::Name>(a, b, style) ||
           goodsNameField(a, style) == goodsNameField(b, style);
}

template <auto Member> std::string numberText(const scale::GoodsRecord& r)
{
    // The cast lets one template print number and enumeration members alike.
    return std::to_string(static_cast<long long>(r.*Member));
}

template <auto Member> std::string quotedText(const scale::GoodsRecord& r)
{
    // Trimmed as in the comparison, so that outer spaces, which do not count as a difference, are
    // not shown either.
    return quotedTrimmed(r.*Member);
}

using G = scale::GoodsRecord;

// A field without a row here is invisible to the merge: when nothing else differs and
// CB_AlwaysDownload is off, the database keeps its stored value and the file's new one is dropped.
// The order of the rows is the order of the log lines.
const ComparedField kComparedFields[] = {
    {"выравнивание", "старое", "новое", &sameValue<&G::Align>, &numberText<&G::Align>},
    {"коде товара", "старый", "новый", &sameValue<&G::Code>, &numberText<&G::Code>},
    {"наименовании", "старое", "новое", &sameName, &quotedText<&G::Name>},
    {"коде картинки", "старый", "новый", &sameValue<&G::Image>, &numberText<&G::Image>},
    {"тексте под картинку", "старый", "новый", &sameTrimmed<&G::LabelImage>, &quotedText<&G::LabelImage>},
    {"цене", "старая", "новая", &sameValue<&G::Price>, [](const G& r) { return scale::PriceText(r.Price); }},
    {"дате годности", "старая", "новая", &sameValue<&G::LifeDate>,
     [](const G& r) { return platform::dateToText(r.LifeDate); }},
    {"сроке годности", "старый", "новый", &sameValue<&G::LifeDays>, &numberText<&G::LifeDays>},
    {"таре", "старая", "новая", &sameValue<&G::Tare>, [](const G& r) { return scale::WeightText(r.Tare); }},
    {"коде группы", "старый", "новый", &sameValue<&G::GroupCode>, &numberText<&G::GroupCode>},
    {"сообщении", "старое", "новое", &sameValue<&G::MessageStr>, &numberText<&G::MessageStr>},
    {"типе товара", "старое", "новое", &sameValue<&G::TypeGoods>, &numberText<&G::TypeGoods>},
};

} // namespace

// Two records that differ only in Code, 100 before and 200 after, give the single line " -
// различие в коде товара: старый: 100; новый: 200;". Swapping the arguments would swap the old and
// new values in the text.
std::vector<std::string> goodsDifferenceLines(const scale::GoodsRecord& before,
                                              const scale::GoodsRecord& after, const DataLineStyle& style)
{
    std::vector<std::string> lines;
    for (const auto& field : kComparedFields) {
        if (!field.same(before, after, style))
            lines.push_back(differenceLine(field.what, field.oldWord, field.text(before), field.newWord,
                                           field.text(after)));
    }
    return lines;
}

std::string goodsFacts(const scale::GoodsRecord& record)
{
    // The name goes in as stored, neither trimmed nor quoted, unlike in the difference lines.
    return "PLU: " + std::to_string(record.PLU) + "; Код: " + std::to_string(record.Code) + "; " +
           record.Name.str() + "; Цена: " + scale::PriceText(record.Price) + ";";
}

} // namespace vendrok::exchange
