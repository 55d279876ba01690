#pragma once

#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vendrok::test {

// The status texts a scale command ends with.
inline constexpr std::string_view kSuccess = "Команда выполнена успешно.";
inline constexpr std::string_view kNoAnswer = "Ошибка! Весы не отвечают.";

// The goods fields tests fill in, in the record's order; the others keep a
// fresh record's values.
struct GoodsFields {
    std::int32_t PLU = 0;
    std::int32_t Code = 0;
    std::string Name{};
    std::string NameLine1{};
    std::string NameLine2{};
    std::int32_t Price = 0;
    std::int32_t GroupCode = 0;
    std::int32_t MessageStr = 0;
    std::int32_t Department = 0;
    std::uint8_t TypeGoods = 0;
};

inline scale::GoodsRecord goodsRecord(const GoodsFields& f)
{
    scale::GoodsRecord r;
    r.PLU = f.PLU;
    r.Code = f.Code;
    r.Name = f.Name;
    r.NameLine1 = f.NameLine1;
    r.NameLine2 = f.NameLine2;
    r.Price = f.Price;
    r.GroupCode = f.GroupCode;
    r.MessageStr = f.MessageStr;
    r.Department = f.Department;
    r.TypeGoods = f.TypeGoods;
    return r;
}

// A goods item with its two name lines.
inline scale::GoodsRecord goods(std::int32_t plu, std::string_view line1, std::string_view line2 = {})
{
    return goodsRecord({.PLU = plu, .NameLine1 = std::string(line1), .NameLine2 = std::string(line2)});
}

// A message with its first lines.
inline scale::MessageRecord message(std::int32_t number, std::initializer_list<std::string_view> lines)
{
    scale::MessageRecord m;
    m.Number = number;
    std::size_t i = 0;
    for (const auto line : lines)
        m.S[i++] = line;
    return m;
}

} // namespace vendrok::test
