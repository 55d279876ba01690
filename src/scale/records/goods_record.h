#pragma once

#include "platform/bounded_text.h"
#include "platform/date_time.h"
#include "scale/records/cmd_result.h"

#include <cstdint>

namespace vendrok::scale {

// One goods item (PLU). Field names from PLU to RO_TtlCount and the SS_ fields
// are also the column names of the delimited data files.
struct GoodsRecord {
    CmdResult Result;                    // status of the last command that read or wrote this record
    std::int32_t Align = 0;              // name lines: 0 centred, 1 left-aligned, 2 kept as entered
    std::int32_t PLU = 0;                // goods number on the scale, from 1
    std::int32_t Code = 0;               // item code
    platform::BoundedText<80> Name;      // full name; may hold the line-break marker
    platform::BoundedText<40> NameLine1; // first name line as the scale prints it
    platform::BoundedText<40> NameLine2; // second name line
    std::uint8_t Image = 0;              // logo: 0 none, 1 "РОСТЕСТ", 2 another logo
    platform::BoundedText<5> LabelImage;
    std::int32_t Price = 0;          // hundredths
    platform::DateTime LifeDate = 0; // shelf life as a date; 0: given in days
    std::int32_t LifeDays = 0;
    std::int32_t Tare = 0; // thousandths
    std::int32_t GroupCode = 0;
    std::int32_t MessageStr = 0;         // number of the message printed with the goods
    platform::DateTime RO_DateErase = 0; // sales totals counted since (read only)
    std::int32_t RO_TtlSumma = 0;
    std::int32_t RO_TtlWeight = 0;
    std::int32_t RO_TtlCount = 0;
    std::uint8_t SS_Updated = 0;          // scale server: to be uploaded
    std::uint8_t SS_Delete = 0;           // scale server: to be deleted
    platform::DateTime SS_DateUpdate = 0; // scale server: last change
    std::int32_t Department = 0;          // CL models, 1..99
    std::uint8_t TypeGoods = 0;           // CL models: 1 weighed, 2 piece, 3 counted; 0 taken as weighed

    friend bool operator==(const GoodsRecord&, const GoodsRecord&) = default;
};

} // namespace vendrok::scale
