/*
 * Sends goods records through the scale codecs and back, and compares what returns with what went
 * out. writeThenRead picks the encoder by model, wraps its bytes as a reply of that model and
 * decodes them, so a field survives when both directions agree on its place and range. The first
 * test sends values at or near the top of their fields, the second a shelf-life date and a logo.
 */
#include "platform/text_utils.h"
#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/lp15_goods_codec.h"
#include "scale/codecs/lp16_goods_codec.h"
#include "scale/wire/wire_numbers.h"

#include "codec_test_bytes.h"

#include <gtest/gtest.h>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using s::Bytes;
using s::ScaleModel;

// What a scale of each model sends back for a goods record it was sent.
s::GoodsRecord writeThenRead(ScaleModel model, s::GoodsRecord record)
{
    // The checks in this function are EXPECT because googletest's ASSERT macros return without a
    // value, which does not compile here. The record comes by value: encodeLp16Goods can lower
    // LifeDays in the record it is given, and the caller still has to compare with what it sent.
    Bytes reply;
    switch (model) {
    case ScaleModel::LP15: {
        const auto frame = s::encodeLp15Goods(record);
        EXPECT_TRUE(frame.ok());
        s::appendBytes(reply, s::U16BEBytes(static_cast<std::uint32_t>(record.PLU)));
        s::appendBytes(reply, frame.bytes);
        // This closing byte completes the 75 the decoder asks for: 2 of PLU, 72 of frame, 1 here.
        reply.push_back(0);
        return s::decodeLp15Goods(reply, {}).record;
    }
    case ScaleModel::LP16: {
        const auto frame = s::encodeLp16Goods(record);
        EXPECT_TRUE(frame.ok());
        reply = {0xAA};
        s::appendBytes(reply, frame.bytes);
        // Marker and record make 84 bytes; the 17 zeros added take the place of the date and
        // totals that end a full reply.
        reply.resize(101, 0);
        return s::decodeLp16Goods(reply, {}).record;
    }
    case ScaleModel::CL5000: {
        const auto body = s::encodeCl5000Goods(record);
        EXPECT_TRUE(body.ok());
        // The body is first decoded as a write, and the reply is built from that result, so four
        // functions have to agree on the record.
        const auto stored = s::decodeCl5000GoodsWrite(body.bytes);
        s::GoodsRecord read;
        EXPECT_TRUE(s::ParseClPLU(s::encodeCl5000GoodsReply(stored.record), read));
        return read;
    }
    default: {
        const auto data = s::encodeCl5000jGoods(record, model, nullptr);
        EXPECT_TRUE(data.data.ok());
        reply = vendrok::test::cl5000jReadReply(data.data.bytes, data.lengthField, 1000000 + record.PLU);
        return s::decodeCl5000jGoods(reply, model, {}).goods.record;
    }
    }
}

s::GoodsRecord sample(ScaleModel model)
{
    s::GoodsRecord r;
    // The LP15 reply holds the PLU in two bytes, so 65535 is its top.
    r.PLU = model == ScaleModel::LP15 ? 65535 : 999999;
    // LP16 sends Code and GroupCode as six decimal digits, hence 999999 for both.
    r.Code = model == ScaleModel::LP16 ? 999999 : 2147483647;
    r.Align = 1;
    r.NameLine1 = "Колбаса «Докторская»";
    r.NameLine2 = "ГОСТ Р 52196-2011";
    r.Price = 2147483647;
    r.Tare = 65535;
    r.GroupCode = model == ScaleModel::LP16 ? 999999 : 65535;
    r.MessageStr = 65535;
    r.LifeDays = 999;
    r.Department = 99;
    r.TypeGoods = 3;
    return r;
}

std::string trimmed(std::string_view text)
{
    // LP name lines come back filled with blanks to 28 characters; trimming lets one expected text
    // serve both families.
    return p::trim(text);
}

TEST(GoodsRoundTrip, EveryModelGivesBackWhatItTook)
{
    for (auto model : {ScaleModel::LP15, ScaleModel::LP16, ScaleModel::CL5000, ScaleModel::CL5000J,
                       ScaleModel::CL5000JR, ScaleModel::CL3000}) {
        SCOPED_TRACE(static_cast<int>(model));
        const auto sent = sample(model);
        const auto back = writeThenRead(model, sent);
        EXPECT_EQ(back.PLU, sent.PLU);
        EXPECT_EQ(back.Code, sent.Code);
        EXPECT_EQ(back.Price, sent.Price);
        EXPECT_EQ(back.Tare, sent.Tare);
        EXPECT_EQ(back.GroupCode, sent.GroupCode);
        EXPECT_EQ(back.MessageStr, sent.MessageStr);
        EXPECT_EQ(back.LifeDays, sent.LifeDays);
        // The LP code page has no «»: they travel as '?'.
        const bool lp = model == ScaleModel::LP15 || model == ScaleModel::LP16;
        EXPECT_EQ(trimmed(back.NameLine1), lp ? "Колбаса ?Докторская?" : "Колбаса «Докторская»");
        EXPECT_EQ(trimmed(back.NameLine2), "ГОСТ Р 52196-2011");
        if (!lp) {
            EXPECT_EQ(back.TypeGoods, 3);
        }
    }
}

TEST(GoodsRoundTrip, ShelfLifeDatesAndLogos)
{
    struct Case {
        ScaleModel model;
        const char* label;
        std::uint8_t image;
        const char* labelBack;
    };
    const Case cases[] = {
        {ScaleModel::LP16, "ЕАС", 1, "ЕАС "},     {ScaleModel::CL5000, "ЕАС", 2, "ЕАС"},
        {ScaleModel::CL5000J, "##07", 1, "##07"}, {ScaleModel::CL5000JR, "РСТ", 1, "РСТ"},
        {ScaleModel::CL3000, "##99", 1, "##99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        auto sent = sample(c.model);
        // LifeDays has to be zero for the date to be what travels; the checks below want the date
        // back and the days still zero.
        sent.LifeDays = 0;
        sent.LifeDate = p::encodeDate(2030, 7, 15);
        sent.Image = c.image;
        sent.LabelImage = c.label;
        const auto back = writeThenRead(c.model, sent);
        EXPECT_EQ(back.LifeDate, sent.LifeDate);
        EXPECT_EQ(back.LifeDays, 0);
        // LP16 returns four label characters, so "ЕАС" gains a blank, while the CL models give
        // back the three sent.
        EXPECT_EQ(back.LabelImage.str(), c.labelBack);
        EXPECT_NE(back.Image, 0);
    }
}

} // namespace
