/*
 * Feeds reply readers their input in chunks and checks three things: whether the reply is
 * finished, whether it is valid, and which bytes are handed back. One table of cases drives two
 * parameterised tests, first with the reader's own storage and then with a lent string, so both
 * ways must give the same results. Two plain tests follow, for the cap on a reply's length and for
 * a buffer from which bytes are taken by count.
 */
#include "scale/link/reply_reader.h"
#include "scale/link/rx_buffer.h"
#include "scale/models/scale_model.h"
#include "scale/protocol/reply_readers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vendrok::scale::kMaxReplyBytes;
using vendrok::scale::ProtocolGeneration;
using vendrok::scale::ReplyReader;

// The reader of a framing, as its protocol makes it.
std::unique_ptr<ReplyReader> readerFor(ProtocolGeneration framing, std::size_t n)
{
    // LP15 and LP16 leave the switch for the reader below it, and so would a framing added without
    // a case of its own.
    switch (framing) {
    case ProtocolGeneration::CL5000:
        return std::make_unique<vendrok::scale::Cl5000ReplyReader>();
    case ProtocolGeneration::CL5000J:
        return std::make_unique<vendrok::scale::Cl5000jReplyReader>();
    case ProtocolGeneration::LP15:
    case ProtocolGeneration::LP16:
        break;
    }
    // Only this reader uses n, the count of bytes expected after the leading 0xAA: with n = 3 a
    // whole reply is four bytes.
    return std::make_unique<vendrok::scale::Lp16ReplyReader>(n);
}

// Done and ok are separate: a reply with a bad XOR is finished but not valid. The reply is not
// compared while done is false.
struct Case {
    const char* name;
    ProtocolGeneration framing;
    std::size_t n;
    std::vector<std::string> chunks; // as the reads bring them
    bool done;
    bool ok;
    std::string reply; // what the reader hands back when done ("*": not looked at)
};

// Builds a data frame: head, L, the body's length in hex, a colon, the body and one XOR byte. The
// 17 bytes of kBody give "L0011:", and with a 12-byte head the frame is 36 bytes long, so its
// first 35 lack just the XOR byte.
std::string clData(const std::string& head, const std::string& body, bool goodXor = true)
{
    char length[8];
    std::snprintf(length, sizeof length, "%04X", static_cast<unsigned>(body.size()));
    unsigned char x = 0;
    for (char c : body)
        x ^= static_cast<unsigned char>(c);
    // The XOR covers the body alone; flipping its lowest bit makes it wrong for every body.
    return head + "L" + length + ":" + body + static_cast<char>(goodXor ? x : x ^ 1);
}

class ReplyReaderCases : public testing::TestWithParam<Case> {};

TEST_P(ReplyReaderCases, EndsWhereTheFramingSays)
{
    const Case& c = GetParam();
    const auto made = readerFor(c.framing, c.n);
    ReplyReader& reader = *made;
    for (const auto& chunk : c.chunks)
        reader.add(chunk);
    EXPECT_EQ(reader.state() == ReplyReader::State::Done, c.done);
    EXPECT_EQ(reader.ok(), c.ok);
    if (c.done && c.reply != "*") {
        EXPECT_EQ(reader.reply(), c.reply);
    }
}

// The same reads into a room the link lends, holding an earlier, longer
// reply: not one of its bytes may show in this one.
TEST_P(ReplyReaderCases, EndsTheSameInALentRoom)
{
    const Case& c = GetParam();
    const auto made = readerFor(c.framing, c.n);
    ReplyReader& reader = *made;
    // Longer than any reply in the table, so leftovers past a reply's end would show.
    std::string room(200, '#');
    reader.lendRoom(&room);
    for (const auto& chunk : c.chunks)
        reader.add(chunk);
    // The room is destroyed before the reader, so it is taken back first; the results must still
    // be readable afterwards.
    reader.lendRoom(nullptr);
    EXPECT_EQ(reader.state() == ReplyReader::State::Done, c.done);
    EXPECT_EQ(reader.ok(), c.ok);
    if (c.done && c.reply != "*") {
        EXPECT_EQ(reader.reply(), c.reply);
    }
    // No case contains '#', so one found here could only come from the room. Unfinished replies
    // are checked too.
    EXPECT_EQ(reader.reply().find('#'), std::string::npos);
}

const std::string kAck = "\xAA";
// The length is given because the text holds zero bytes, at which a plain literal would be cut
// off.
const std::string kBody = std::string("F=02.4C,04:\x05\x00\x00\x00", 15) + "\n\n";

// Here ok judges the framing, not the scale's verdict: the error reply R30:E82 is valid. An
// impossible length ends the read at once, with only four bytes after the colon, instead of
// waiting for the rest.
INSTANTIATE_TEST_SUITE_P(
    Framings, ReplyReaderCases,
    testing::Values(
        Case{"Lp16Complete",
             ProtocolGeneration::LP16,
             3,
             {kAck + "\x01", "\x02\x03"},
             true,
             true,
             kAck + "\x01\x02\x03"},
        Case{"Lp16Waits", ProtocolGeneration::LP16, 3, {kAck + "\x01\x02"}, false, false, ""},
        Case{"Lp16LoneRefusal", ProtocolGeneration::LP16, 3, {"\xEE"}, true, false, "\xEE"},
        Case{"Lp16RefusalWithMore", ProtocolGeneration::LP16, 3, {"\xEE\x01"}, true, false, "\xEE\x01"},
        Case{"Lp16TooLong", ProtocolGeneration::LP16, 1, {kAck + "\x01\x02"}, true, false, kAck + "\x01\x02"},
        Case{"ClDataBody", ProtocolGeneration::CL5000, 0, {clData("R13F01000064", kBody)}, true, true, kBody},
        Case{"ClDataInPieces",
             ProtocolGeneration::CL5000,
             0,
             {clData("R13F01000064", kBody).substr(0, 10), clData("R13F01000064", kBody).substr(10, 15),
              clData("R13F01000064", kBody).substr(25)},
             true,
             true,
             kBody},
        Case{"ClDataBadXor",
             ProtocolGeneration::CL5000,
             0,
             {clData("R13F01000064", kBody, false)},
             true,
             false,
             kBody},
        // The body ends in two line feeds, yet the read waits for the XOR byte.
        Case{"ClLengthRules",
             ProtocolGeneration::CL5000,
             0,
             {clData("R13F01000064", kBody).substr(0, 35)},
             false,
             false,
             ""},
        Case{"ClMoreThanAnnounced",
             ProtocolGeneration::CL5000,
             0,
             {clData("R13F01000064", kBody) + "xx"},
             true,
             false,
             "*"},
        Case{"ClErrorReply", ProtocolGeneration::CL5000, 0, {"R30:E82\n"}, true, true, "R30:E82\n"},
        Case{"ClTextReply", ProtocolGeneration::CL5000, 0, {"C003:O13\n", "\n"}, true, true, "C003:O13\n\n"},
        Case{"ClShortText", ProtocolGeneration::CL5000, 0, {"O\n\n"}, false, false, ""},
        Case{"ClHugeLength", ProtocolGeneration::CL5000, 0, {"R13F01000064LFFFFF:0123"}, true, false, "*"},
        Case{"ClNegativeLength", ProtocolGeneration::CL5000, 0, {"R13F0100L80000000:0123"}, true, false, "*"},
        Case{"CljReply",
             ProtocolGeneration::CL5000J,
             0,
             {std::string("RN\0\0\0\0,\0\0::", 11), "\xA0\r"},
             true,
             true,
             std::string("RN\0\0\0\0,\0\0::\xA0\r", 13)},
        Case{"CljNotYet",
             ProtocolGeneration::CL5000J,
             0,
             {std::string("RN\0\0\0\0,\0\0:", 10)},
             false,
             false,
             ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The limit is inclusive: exactly kMaxReplyBytes still waits for more, and one byte beyond ends
// the reply as failed.
TEST(ReplyReader, CapsWhatAPeerCanSend)
{
    vendrok::scale::Cl5000jReplyReader reader;
    reader.add(std::string(kMaxReplyBytes, 'x'));
    EXPECT_EQ(reader.state(), ReplyReader::State::NeedMore);
    reader.add("x");
    EXPECT_EQ(reader.state(), ReplyReader::State::Done);
    EXPECT_FALSE(reader.ok());
}

// A take that asks for more than is held returns nothing and removes nothing: "ab" survives the
// refused take(3) and becomes the start of "abc".
TEST(RxBuffer, KeepsWhatFollowsAStepsAnswer)
{
    vendrok::scale::RxBuffer buffer;
    buffer.append("ab");
    EXPECT_FALSE(buffer.take(3));
    buffer.append("cde");
    EXPECT_EQ(buffer.take(3), "abc");
    EXPECT_EQ(buffer.take(2), "de");
    EXPECT_EQ(buffer.size(), 0u);
}

} // namespace
