/*
 * Covers the 147-byte goods record that the CL5000J, CL5000JR and CL3000 share, the message text
 * that may follow it, and the way back. An encode gives the data, a length field and, for a long
 * CL3000 message, a continuation for a second frame. The read tests wrap such data in a reply
 * frame, decode it, and for the CL3000 join the second frame's text to the result of the first.
 * Decoded text goes through a splitter into message lines, whose modes are tested last on their
 * own.
 */
#include "platform/code_page.h"
#include "scale/codecs/cl5000j_checksum.h"
#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/cl_message_text.h"
#include "scale/wire/wire_numbers.h"

#include "codec_test_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using s::Bytes;
using s::ScaleModel;

s::GoodsRecord jRecord()
{
    s::GoodsRecord r;
    r.Department = 2;
    r.PLU = 7;
    r.TypeGoods = 2;
    r.NameLine1 = " Сыр";
    r.LabelImage = "AB";
    r.GroupCode = 3;
    r.Code = 0x01020304;
    r.Price = 12345;
    r.Tare = 250;
    r.LifeDays = 10;
    return r;
}

// Numbers are stored low byte first at set offsets: the PLU from 2, the group from 92, the code
// from 105. Bytes not set here must be zero. The 10 days at 135 go out as 10, without the one that
// the CL5000 item adds.
Bytes expectedRecord()
{
    Bytes b(147, 0);
    b[0] = 0x02;
    b[2] = 0x07;
    b[6] = 0x02;
    b[7] = 0xD1; // "Сыр", trimmed, in Windows-1251
    b[8] = 0xFB;
    b[9] = 0xF0;
    b[87] = 'A';
    b[88] = 'B';
    b[92] = 0x03;
    b[105] = 0x04;
    b[106] = 0x03;
    b[107] = 0x02;
    b[108] = 0x01;
    b[113] = 0x39;
    b[114] = 0x30;
    b[121] = 0xFA;
    b[135] = 0x0A;
    return b;
}

// Fills the lines from S[0] on without a bound check, so a caller may not pass more lines than S
// holds.
s::MessageRecord message(std::int32_t number, std::initializer_list<std::string> lines)
{
    s::MessageRecord m;
    m.Number = number;
    std::size_t i = 0;
    for (const auto& line : lines)
        m.S[i++] = line;
    return m;
}

// The read reply a scale builds around the data a write sent.
const auto readReply = vendrok::test::cl5000jReadReply;

TEST(Cl5000jGoods, RecordWithoutMessage)
{
    for (auto model : {ScaleModel::CL5000J, ScaleModel::CL5000JR, ScaleModel::CL3000}) {
        // Built anew for each model, because an encode may change the record it is given.
        auto r = jRecord();
        const auto out = s::encodeCl5000jGoods(r, model, nullptr);
        ASSERT_TRUE(out.data.ok()) << out.data.error;
        EXPECT_EQ(out.data.bytes, expectedRecord());
        EXPECT_EQ(out.lengthField, 147);
        EXPECT_TRUE(out.continuation.empty());
    }
}

TEST(Cl5000jGoods, CorrectionsStayInTheRecord)
{
    auto r = jRecord();
    // An unusable department is replaced by 1 and the record still goes out, whereas a PLU out of
    // range is refused with an error.
    r.Department = 120;
    r.TypeGoods = 9;
    const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL5000J, nullptr);
    ASSERT_TRUE(out.data.ok());
    EXPECT_EQ(out.data.bytes[0], 1);
    EXPECT_EQ(out.data.bytes[6], 1);
    EXPECT_EQ(r.Department, 1);
    EXPECT_EQ(r.TypeGoods, 1);
    EXPECT_EQ(r.LabelImage.str(), "AB"); // kept without a logo kind, unlike the CL5000
}

TEST(Cl5000jGoods, LogoNumber)
{
    struct Case {
        const char* label;
        std::uint8_t numberLow;
        Bytes text;
    };
    // Two hash signs with digits after them become a logo number in byte 94, and the five text
    // bytes stay zero. A number of 0, as in "##00", or a character that is no digit leaves the
    // label as plain text.
    const Case cases[] = {
        {"##12", 12, {0, 0, 0, 0, 0}},        {"##5", 5, {0, 0, 0, 0, 0}},
        {"##00", 0, {'#', '#', '0', '0', 0}}, {"AB", 0, {'A', 'B', 0, 0, 0}},
        {"##x1", 0, {'#', '#', 'x', '1', 0}},
    };
    for (const auto& c : cases) {
        auto r = jRecord();
        r.LabelImage = c.label;
        const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL5000J, nullptr);
        EXPECT_EQ(out.data.bytes[94], c.numberLow) << c.label;
        EXPECT_EQ(Bytes(out.data.bytes.begin() + 87, out.data.bytes.begin() + 92), c.text) << c.label;
    }
}

TEST(Cl5000jGoods, MessageLayoutByModel)
{
    const auto m = message(4, {"Хранить при +4   ", "", "Годен 5 суток"});
    auto r = jRecord();
    r.MessageStr = 4;

    const auto j = s::encodeCl5000jGoods(r, ScaleModel::CL5000J, &m);
    // The CL5000J text area takes 300 bytes even for a short message: 147 + 300 = 447.
    ASSERT_EQ(j.data.bytes.size(), 447u);
    EXPECT_EQ(j.lengthField, 447);
    // One byte per character in Windows-1251: 29 for the text up to its last letter, 6 line feeds
    // to fill up to eight lines, and a zero.
    const std::string text(j.data.bytes.begin() + 147, j.data.bytes.begin() + 147 + 36);
    EXPECT_EQ(p::decode(p::CodePage::Windows1251, text),
              std::string("Хранить при +4\n\nГоден 5 суток\n\n\n\n\n\n") + std::string(1, '\0'));

    const auto jr = s::encodeCl5000jGoods(r, ScaleModel::CL5000JR, &m);
    EXPECT_EQ(jr.data.bytes.size(), 147u + 29u + 1u); // trailing line feeds dropped, one zero
    EXPECT_EQ(jr.data.bytes.back(), 0);
    EXPECT_FALSE(jr.messageCut);

    const auto cl3000 = s::encodeCl5000jGoods(r, ScaleModel::CL3000, &m);
    // The same 29 bytes of text end in two zeros here, where the CL5000JR has one.
    EXPECT_EQ(cl3000.data.bytes.size(), 147u + 29u + 2u);
    EXPECT_EQ(cl3000.lengthField, cl3000.data.bytes.size());
    EXPECT_TRUE(cl3000.continuation.empty());

    // A message the set does not hold: nothing is appended, the rest applies.
    const auto absent = s::encodeCl5000jGoods(r, ScaleModel::CL3000, nullptr);
    // The record still names message 4, so the CL3000 closes the empty text with its two zeros;
    // with message number 0 it sends just the 147 bytes.
    ASSERT_EQ(absent.data.bytes.size(), 149u);
    EXPECT_EQ(absent.data.bytes[147], 0);
    EXPECT_EQ(absent.data.bytes[148], 0);
    const auto other = message(5, {"x"});
    // A message whose number differs from the record's is handled as absent: 4 stays at byte 140
    // and the text area is all zeros.
    EXPECT_EQ(s::encodeCl5000jGoods(r, ScaleModel::CL5000J, &other).data.bytes, [] {
        auto b = expectedRecord();
        b[140] = 4;
        b.resize(447, 0);
        return b;
    }());
}

TEST(Cl5000jGoods, Cl5000jrMessageCut)
{
    const std::string line(54, 'x');
    // Six lines of 54 characters with line feeds between them make 329 bytes. The CL5000JR has
    // room for 255 and a zero, hence 147 + 256 = 403.
    const auto m = message(4, {line, line, line, line, line, line});
    auto r = jRecord();
    r.MessageStr = 4;
    const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL5000JR, &m);
    EXPECT_EQ(out.data.bytes.size(), 403u);
    EXPECT_EQ(out.data.bytes.back(), 0);
    EXPECT_EQ(out.data.bytes[401], 'x');
    EXPECT_TRUE(out.messageCut);
}

TEST(Cl5000jGoods, Cl3000SecondFrame)
{
    std::vector<std::string> lines(19, std::string(54, 'y'));
    s::MessageRecord m;
    m.Number = 4;
    for (std::size_t i = 0; i < 19; ++i)
        m.S[i] = lines[i];
    auto r = jRecord();
    r.MessageStr = 4;
    const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL3000, &m);
    // 19 lines of 55 bytes: 1045 text bytes, the last line feed dropped.
    ASSERT_EQ(out.data.bytes.size(), 598u);
    EXPECT_EQ(out.data.bytes[596], 'y');
    EXPECT_EQ(out.data.bytes[597], 0);
    EXPECT_EQ(out.lengthField, 147 + 1044 + 1);
    const Bytes key = {0x87, 0x84, 0x1E, 0x00}; // 2 * 1000000 + 7
    ASSERT_GE(out.continuation.size(), 4u);
    EXPECT_EQ(Bytes(out.continuation.begin(), out.continuation.begin() + 4), key);
    // The key, the remaining 594 text bytes and a zero: 599. The length field below adds the 450
    // bytes already sent, giving 1049.
    EXPECT_EQ(out.continuation.size(), 4u + 1044u - 450u + 1u);
    EXPECT_EQ(out.continuation.back(), 0);
    EXPECT_EQ(out.continuationLengthField, out.continuation.size() + 450);
}

TEST(Cl5000jGoods, Cl3000TextOfExactlyOneFrameGoesInOne)
{
    // 450 text bytes: only the terminating zero would go on, so nothing does.
    s::MessageRecord m;
    m.Number = 4;
    // Eight lines of 55 bytes with their line feeds are 440, so the ninth gets 10 characters and
    // the text is exactly 450.
    for (std::size_t i = 0; i < 9; ++i)
        m.S[i] = std::string(i < 8 ? 54 : 450 - 8 * 55, 'z');
    auto r = jRecord();
    r.MessageStr = 4;
    const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL3000, &m);
    EXPECT_TRUE(out.continuation.empty());
    EXPECT_EQ(out.data.bytes.size(), 598u);
    EXPECT_EQ(out.lengthField, 598);
}

TEST(Cl5000jGoods, ReadReplyDecodes)
{
    auto r = jRecord();
    r.LabelImage = "##12";
    r.LifeDays = 0;
    r.LifeDate = p::encodeDate(2024, 12, 31);
    r.MessageStr = 4;
    const auto m = message(4, {"Хранить при +4", "Годен 5 суток"});
    const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL5000J, &m);
    // The key is department times 1000000 plus PLU. It names department 1 here although the
    // record's data says 2.
    const Bytes reply = readReply(out.data.bytes, out.lengthField, 1000000 + r.PLU);
    const auto decoded = s::decodeCl5000jGoods(reply, ScaleModel::CL5000J, {});
    ASSERT_TRUE(decoded.goods.ok()) << decoded.goods.error;
    const auto& back = decoded.goods.record;
    EXPECT_EQ(back.PLU, 7);
    EXPECT_EQ(back.TypeGoods, 2);
    EXPECT_EQ(back.NameLine1.str(), "Сыр");
    EXPECT_EQ(back.NameLine2.str(), "");
    // What the write sent comes back as it was sent.
    EXPECT_EQ(back.LabelImage.str(), "##12");
    EXPECT_EQ(back.Image, 1);
    EXPECT_EQ(back.LifeDate, p::encodeDate(2024, 12, 31));
    EXPECT_EQ(back.LifeDays, 0);
    EXPECT_EQ(back.GroupCode, 3);
    EXPECT_EQ(back.Code, 0x01020304);
    EXPECT_EQ(back.Price, 12345);
    EXPECT_EQ(back.Tare, 250);
    EXPECT_EQ(back.MessageStr, 4);
    EXPECT_EQ(back.Department, 0); // the read takes the department from its key
    // The zero padding stays in the decoded text and is left for the splitter to deal with.
    EXPECT_EQ(decoded.messageText.size(), 300u);
    EXPECT_EQ(decoded.continuationBytes, 0u);

    const auto read = s::messageFromGoodsText(decoded.messageText, back.MessageStr, ScaleModel::CL5000J);
    EXPECT_EQ(read.Number, 4);
    EXPECT_EQ(read.S[0].str(), "Хранить при +4\n");
    EXPECT_EQ(read.S[1].str(), "Годен 5 суток\n");
    // The line feeds that filled up the eight lines are blank chunks and leave no text behind.
    EXPECT_EQ(read.S[2].str(), "");
}

TEST(Cl5000jGoods, Cl3000ReadInTwoFrames)
{
    const Bytes text1(450, 'a');
    Bytes first(147, 0);
    first[140] = 4;
    s::appendBytes(first, text1);
    const auto lengthField = static_cast<std::uint16_t>(147 + 1000);
    const auto decoded =
        s::decodeCl5000jGoods(readReply(first, lengthField, 1000007), ScaleModel::CL3000, {});
    ASSERT_TRUE(decoded.goods.ok());
    EXPECT_EQ(decoded.messageText, text1);
    // This counts the whole announced text, 1147 - 147, not the 550 bytes still to come.
    EXPECT_EQ(decoded.continuationBytes, 1000u);

    // The second reply has no record in front: its text starts right after the key.
    Bytes second(550, 'b');
    second.push_back(0);
    second.resize(600, 'c'); // after the zero nothing counts
    auto joined = decoded;
    s::appendCl3000Continuation(joined, readReply(second, 1000, 1000007));
    Bytes expected = text1;
    expected.insert(expected.end(), 550, 'b');
    EXPECT_EQ(joined.messageText, expected);
}

TEST(Cl5000jGoods, SlicesStayInsideTheReply)
{
    // A data length far beyond what came, and replies cut short anywhere.
    Bytes record(147, 0);
    s::appendBytes(record, Bytes(20, 'q'));
    const Bytes reply = readReply(record, 0xFFFF, 1000001);
    for (std::size_t n = 0; n <= reply.size(); ++n) {
        const Bytes part(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(n));
        for (auto model : {ScaleModel::CL5000J, ScaleModel::CL5000JR, ScaleModel::CL3000}) {
            auto decoded = s::decodeCl5000jGoods(part, model, {});
            // 14 bytes precede the data, so 156 bytes hold 142 of the record's 147, just past the
            // message number that starts at 140. Shorter replies are an error.
            EXPECT_EQ(decoded.goods.ok(), n >= 156) << n;
            EXPECT_LE(decoded.messageText.size(), part.size());
            s::appendCl3000Continuation(decoded, part);
        }
    }
    const auto full = s::decodeCl5000jGoods(reply, ScaleModel::CL3000, {});
    EXPECT_EQ(full.messageText, Bytes(20, 'q')); // not the frame's ":", check byte and CR
    EXPECT_EQ(s::decodeCl5000jGoods(Bytes(155, 0), ScaleModel::CL5000J, {}).goods.error,
              "Ошибка! Ответ весов неполный: 155 байт из 156.");
}

TEST(Cl5000jGoods, WriteDataRoundTrip)
{
    auto r = jRecord();
    r.NameLine2 = "Российский";
    const auto out = s::encodeCl5000jGoods(r, ScaleModel::CL3000, nullptr);
    // This decoder takes bare data without a frame and does fill in the department, and it insists
    // on all 147 bytes.
    const auto back = s::decodeCl5000jGoodsData(out.data.bytes, {});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.record.Department, 2);
    EXPECT_EQ(back.record.PLU, 7);
    EXPECT_EQ(back.record.NameLine1.str(), "Сыр");
    EXPECT_EQ(back.record.NameLine2.str(), "Российский");
    EXPECT_EQ(back.record.LabelImage.str(), "AB");
    EXPECT_EQ(back.record.LifeDays, 10);
    EXPECT_FALSE(s::decodeCl5000jGoodsData(Bytes(146, 0), {}).ok());
}

// One split to try. Slots that lines does not reach are expected to be empty; text is given as
// Windows-1251 bytes, while lines is UTF-8.
struct SplitCase {
    const char* name;
    std::string text;
    s::MessageSplit split;
    std::size_t maxLines;
    std::vector<std::string> lines;
};

TEST(ClMessageText, Split)
{
    const std::string x54(54, 'x');
    // The Terminated modes keep the ending character in the line, LineFeed drops it. Skipping a
    // blank chunk leaves its slot empty rather than moving up the next: "  \nab" gives "" and
    // "ab". Strings holding zeros carry an explicit length, or they would end at the first zero.
    const SplitCase cases[] = {
        {"carriage return kept", "ab\rcd", s::MessageSplit::Terminated, 8, {"ab\r", "cd"}},
        {"line feed when no carriage return", "ab\ncd\n", s::MessageSplit::Terminated, 8, {"ab\n", "cd\n"}},
        {"60 characters: 54 then the rest",
         std::string(60, 'w'),
         s::MessageSplit::Terminated,
         8,
         {std::string(54, 'w'), std::string(6, 'w')}},
        {"blank chunk kept as a line", "  \nab", s::MessageSplit::Terminated, 8, {"  \n", "ab"}},
        {"blank chunk skipped", "  \nab", s::MessageSplit::TerminatedSkipBlank, 8, {"", "ab"}},
        {"at most the line count", "a\nb\nc\n", s::MessageSplit::TerminatedSkipBlank, 2, {"a\n", "b\n"}},
        {"zero padding ends a line",
         std::string("ab\0\0\0", 5),
         s::MessageSplit::TerminatedSkipBlank,
         8,
         {"ab"}},
        {"line feeds dropped", "ab\ncd", s::MessageSplit::LineFeed, 8, {"ab", "cd"}},
        {"54 characters without a line feed stay whole",
         x54 + "yz",
         s::MessageSplit::LineFeed,
         8,
         {x54, "yz"}},
        {"zero ends the text", std::string("ab\ncd\0ef\ngh", 11), s::MessageSplit::LineFeed, 8, {"ab", "cd"}},
        {"blank line stays empty", "ab\n \ncd", s::MessageSplit::LineFeed, 8, {"ab", "", "cd"}},
        {"cyrillic", "\xD1\xFB\xF0", s::MessageSplit::LineFeed, 8, {"Сыр"}},
    };
    for (const auto& c : cases) {
        s::MessageRecord m;
        // Slot 18 lies beyond each maxLines used here, so a splitter that clears or fills too much
        // would wipe this text.
        m.S[18] = "kept";
        s::splitMessageText(s::asBytes(c.text), c.split, c.maxLines, m);
        for (std::size_t i = 0; i < 18; ++i)
            EXPECT_EQ(m.S[i].str(), i < c.lines.size() ? c.lines[i] : "") << c.name << " line " << i + 1;
        EXPECT_EQ(m.S[18].str(), "kept") << c.name;
    }
}

} // namespace
