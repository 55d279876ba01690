// Reading messages, one and by range, end to end against the simulated scale
// of every model: the exact request bytes, the decoded lines, the message set,
// the status and the log lines.

#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "scale/commands/cmd_read_message.h"
#include "scale/commands/cmd_read_message_range.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/records/message_record.h"
#include "scalesim/reply_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using test::kit::bytes;
using test::kit::oem;
using Strings = std::vector<std::string>;

using test::kNoAnswer;
using test::kSuccess;
constexpr std::string_view kNoData = "Ошибка, нет данных!";
constexpr std::string_view kNotImplemented = "Чтение сообщения не реализовано в данной версии весов.";
// The text breaks off in the middle of a word after 64 characters. It is compared exactly, so
// completing the word here would make the CL5000J and CL3000 cases fail.
constexpr std::string_view kFromProgram = "Считано из программы, чтение из весов только при считывание това";

// Fills the lines from index 0 and leaves the rest at their defaults. Tests compare whole records,
// so a surplus line in a result fails as surely as a wrong one. The list must not be longer than
// S, since the index is not checked.
scale::MessageRecord stored(std::int32_t number, std::initializer_list<std::string_view> lines)
{
    scale::MessageRecord r;
    r.Number = number;
    std::size_t i = 0;
    for (std::string_view line : lines)
        r.S[i++] = line;
    return r;
}

// Replaces the whole message under the number in the simulator's memory and leaves the program's
// own message set alone.
void putOnScale(SimFixture& f, std::int32_t number, std::vector<std::string> lines)
{
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { memory.messages[number] = {number, lines}; });
}

// An empty frame list means that the scale must not be asked at all, and an empty log that the
// command must not even write its command line.
struct ReadCase {
    ScaleModel model;
    Strings frames;
    std::string_view status;
    Strings log;
    scale::MessageRecord expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

const Strings kReadLog{"команда \"Чтение сообщения\" № 5", std::string(kSuccess)};

class MessageRead : public testing::TestWithParam<ReadCase> {};

// Number 5 exists in two places with different text, on the scale and in program memory, so the
// returned record shows which of them answered.
TEST_P(MessageRead, AsksTheScaleOrMemoryAsTheGenerationKeepsMessages)
{
    const ReadCase& c = GetParam();
    SimFixture f(c.model);
    putOnScale(f, 5, {"AB", "Привет"});
    // What program memory holds under the number (the CL5000J family's source).
    f.ctx().Records.messagesToChange().append(stored(5, {"из памяти"}));
    scale::MessageCmdRecord result;
    scale::CmdReadMessage(f.session(), scale::WriteMode::ScaleAndMemory, 5, result);
    EXPECT_EQ(result.Result.Msg.str(), c.status);
    // An answer from program memory counts as a success although its text differs from the usual
    // one; only the unimplemented read sets the error.
    EXPECT_EQ(result.Result.Error, c.status == kNotImplemented ? 1 : 0);
    EXPECT_EQ(result.Message, c.expected);
    EXPECT_EQ(f.sim.frames().received(), c.frames);
    EXPECT_EQ(f.logTexts(), c.log);
    EXPECT_EQ(f.ctx().BusyDepth, 0);
}

// The LP16 request carries the number in two bytes, low byte first. The CL5000 request writes it
// as four decimal digits followed by 00, so message 5 becomes 000500.
INSTANTIATE_TEST_SUITE_P(
    Models, MessageRead,
    testing::Values(
        ReadCase{ScaleModel::LP15, {}, kNotImplemented, {}, {}},
        ReadCase{ScaleModel::LP16,
                 {bytes({0x01}), bytes({0x83, 0x05, 0x00})},
                 kSuccess,
                 kReadLog,
                 stored(5, {"AB", "Привет"})},
        // A CL5000 line keeps the line feed that ended it.
        ReadCase{
            ScaleModel::CL5000, {"R30F01,000500\n"}, kSuccess, kReadLog, stored(5, {"AB\n", "Привет\n"})},
        ReadCase{ScaleModel::CL5000J, {}, kFromProgram, {}, stored(5, {"из памяти"})},
        ReadCase{ScaleModel::CL3000, {}, kFromProgram, {}, stored(5, {"из памяти"})}),
    test::kit::caseName<ReadCase>);

// Every way a read fails or finds nothing, and the text it ends with. Only the
// scale's own word makes "no data": a dead link is "no answer".
struct ReadFailure {
    // Also serves as the test's name in GoogleTest, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    ScaleModel model;
    std::int32_t number;
    // Sets up the fault before the command runs. It may be empty, and the test checks for that
    // because calling an empty std::function throws.
    std::function<void(SimFixture&)> prepare;
    std::string_view status;
};

void PrintTo(const ReadFailure& c, std::ostream* os)
{
    *os << c.name;
}

class MessageReadFails : public testing::TestWithParam<ReadFailure> {};

TEST_P(MessageReadFails, WithItsStatusAndRedLine)
{
    const ReadFailure& c = GetParam();
    SimFixture f(c.model);
    if (c.prepare)
        c.prepare(f);
    scale::MessageCmdRecord result;
    scale::CmdReadMessage(f.session(), scale::WriteMode::ScaleAndMemory, c.number, result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), c.status);
    // A failed read must leave the message at its defaults; not even the requested number is
    // filled in.
    EXPECT_EQ(result.Message, scale::MessageRecord{});
    // The number is logged before it is checked, so numbers out of range also give the command
    // line followed by the error line.
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Чтение сообщения\" № " + std::to_string(c.number), std::string(c.status)}));
}

// Makes the scale answer every 0x83 request with the given bytes, whatever number is asked for.
// The reply goes out unchanged, so the caller supplies its leading status byte as well. The 2
// matches the two number bytes that follow 0x83 in the request.
void answerLp16(SimFixture& f, std::string reply)
{
    f.sim.withState([reply](auto& handlers, auto&) {
        handlers.lp16[0x83] = {2, [reply](const auto&, auto&) { return reply; }};
    });
}

// In the silent and half-reply cases firstReply is 1 because replies count from 0: reply 0 answers
// the address byte, and the fault strikes the answer to the actual request. The LP16 number 65536
// is the first that does not fit two bytes.
INSTANTIATE_TEST_SUITE_P(
    Scales, MessageReadFails,
    testing::Values(
        ReadFailure{"Lp16EmptyMessage", ScaleModel::LP16, 9, {}, kNoData},
        ReadFailure{"Lp16Refusal", ScaleModel::LP16, 2000, {}, kNoData},
        ReadFailure{
            "Lp16Silent", ScaleModel::LP16, 5,
            [](SimFixture& f) { f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 1}); },
            kNoAnswer},
        ReadFailure{"Lp16HalfReply", ScaleModel::LP16, 5,
                    [](SimFixture& f) {
                        // The message has to exist, so that the cut reply is a piece of real data
                        // and cannot be mistaken for an empty number.
                        putOnScale(f, 5, {"AB"});
                        f.sim.setFaults({.kind = scalesim::Faults::Kind::HalfReply, .firstReply = 1});
                    },
                    kNoAnswer},
        ReadFailure{"Lp16NotAcknowledged", ScaleModel::LP16, 5,
                    [](SimFixture& f) { answerLp16(f, "\x55" + std::string(400, 'x')); }, kNoAnswer},
        ReadFailure{"Lp16NumberBeyondTwoBytes",
                    ScaleModel::LP16,
                    65536,
                    {},
                    "Ошибка, передаваемое число вне диапазона!"},
        ReadFailure{"Cl5000NoSuchMessage", ScaleModel::CL5000, 9, {}, kNoData},
        ReadFailure{"Cl5000BeyondThePlaces",
                    ScaleModel::CL5000,
                    2000,
                    {},
                    "Ошибка, передаваемое число вне диапазона!"},
        ReadFailure{"Cl5000OtherError", ScaleModel::CL5000, 5,
                    [](SimFixture& f) {
                        f.sim.withState([](auto& handlers, auto&) {
                            handlers.cl5000["R30"] = [](const auto&, auto&) {
                                // The missing message 9 gives the no-data text, but error 01 must
                                // not: a scale error of another kind is reported as no answer.
                                return scalesim::clErrorReply("R30", "01");
                            };
                        });
                    },
                    kNoAnswer},
        // A reply without the message text is no answer, not a success.
        ReadFailure{"Cl5000WithoutText", ScaleModel::CL5000, 5,
                    [](SimFixture& f) {
                        f.sim.withState([](auto& handlers, auto&) {
                            handlers.cl5000["R30"] = [](const auto&, auto&) {
                                // The reply's head is in order, but it holds no "D=" item, the one
                                // that textItem() builds and the text is read from.
                                return scalesim::clDataReply("R30F01,0005", "X=00.");
                            };
                        });
                    },
                    kNoAnswer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageRead, Lp16ChunkThatBeginsWithZeroIsAnEmptyLine)
{
    SimFixture f(ScaleModel::LP16);
    // The length 5 is passed explicitly, because the string constructor would otherwise stop at
    // the leading zero. With 45 spaces this makes one chunk of 50 bytes.
    std::string data = std::string("\0late", 5) + std::string(45, ' ');
    data += oem("Вторая") + std::string(44, ' ');
    // Six zero chunks bring the data to 8 * 50 = 400 bytes; they must add no lines to the result.
    data += std::string(6 * 50, '\0');
    answerLp16(f, scalesim::lp16Reply(data));
    scale::MessageCmdRecord result;
    scale::CmdReadMessage(f.session(), scale::WriteMode::ScaleAndMemory, 5, result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    // Whatever follows the zero within a chunk is dropped, but the chunk keeps its place: the
    // second text stays at index 1 and does not move up.
    EXPECT_EQ(result.Message, stored(5, {"", "Вторая"}));
}

// The message text item of a CL5000 reply: "D=", three hex digits of length, ":", the text.
std::string textItem(std::string_view text)
{
    char length[8];
    // The length is padded to three digits: the 5 bytes of "ab\rcd" give "D=005:" and 60 bytes
    // give "D=03C:".
    std::snprintf(length, sizeof length, "%03X", static_cast<unsigned>(text.size()));
    return "D=" + std::string(length) + ":" + std::string(text);
}

TEST(MessageRead, Cl5000CutsAtCarriageReturnsAndAt54Characters)
{
    SimFixture f(ScaleModel::CL5000);
    f.sim.withState([](auto& handlers, auto&) {
        handlers.cl5000["R30"] = [](const scalesim::ClRequest& request, auto&) {
            const std::string text = request.head == "R30F01,000100" ? "ab\rcd" : std::string(60, 'z');
            // The head names message 0001 for both requests, yet the second read is expected to
            // return number 2: the number comes from the request and not from the reply.
            return scalesim::clDataReply("R30F01,0001", textItem(text));
        };
    });
    scale::MessageCmdRecord result;
    scale::CmdReadMessage(f.session(), scale::WriteMode::ScaleAndMemory, 1, result);
    // The carriage return stays at the end of the line it closes, and the last line has none.
    EXPECT_EQ(result.Message, stored(1, {"ab\r", "cd"}));
    scale::CmdReadMessage(f.session(), scale::WriteMode::ScaleAndMemory, 2, result);
    // With no carriage return in the text, its 60 characters are split into 54 and 6. The same
    // result object is reused, so the second read must also clear the lines of the first.
    EXPECT_EQ(result.Message, stored(2, {std::string(54, 'z'), std::string(6, 'z')}));
}

// Goes through an empty set, a set without the number and a set with it; the first two end with
// different texts. The result object is shared, so the last read must also reset the error to 0.
TEST(MessageRead, MemoryOnlyModeAnswersFromTheSetWithoutTheLink)
{
    SimFixture f(ScaleModel::LP16);
    scale::MessageCmdRecord result;
    scale::CmdReadMessage(f.session(), scale::WriteMode::MemoryOnly, 5, result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), "Данных по Сообщениям Нет в памяти программы.");
    f.ctx().Records.messagesToChange().append(stored(5, {"AB"}));
    scale::CmdReadMessage(f.session(), scale::WriteMode::MemoryOnly, 6, result);
    EXPECT_EQ(result.Result.Msg.str(), "Не найдено (№:6) данных по Сообщению в памяти программы.");
    scale::CmdReadMessage(f.session(), scale::WriteMode::MemoryOnly, 5, result);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.Result.Msg.str(), "Данные по Сообщению из памяти программы.");
    EXPECT_EQ(result.Message, stored(5, {"AB"}));
    EXPECT_EQ(f.sim.connectionCount(), 0);
    EXPECT_TRUE(f.logTexts().empty());
}

// ---- Ranges -----------------------------------------------------------------

struct RangeModel {
    // A struct around the bare model, so that the range suites can use caseName and their own
    // PrintTo like the other parameterised suites.
    ScaleModel model;
};

void PrintTo(const RangeModel& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

class MessageRange : public testing::TestWithParam<RangeModel> {};

// The log of a range over the scale: its line, a read line per number with its
// outcome, the status line and the blank line that closes it.
Strings rangeLog(std::int32_t first, std::int32_t last, std::initializer_list<std::int32_t> held,
                 std::string_view status)
{
    Strings log{"команда \"Считать сообщения\" c " + std::to_string(first) + " по " + std::to_string(last)};
    for (std::int32_t n = first; n <= last; ++n) {
        log.push_back("команда \"Чтение сообщения\" № " + std::to_string(n));
        // Each number adds two entries, its command line and its outcome, so the range 1 to 10
        // expects 1 + 20 + 1 = 22 lines with the status last.
        log.emplace_back(std::find(held.begin(), held.end(), n) != held.end() ? kSuccess : kNoData);
    }
    log.emplace_back(status);
    return log;
}

TEST_P(MessageRange, ReadsAroundTheGapsAndReplacesTheSet)
{
    SimFixture f(GetParam().model);
    putOnScale(f, 2, {"два"});
    putOnScale(f, 7, {"семь"});
    // Message 50 is neither on the scale nor within the range; it must be gone afterwards, because
    // the range replaces the whole set.
    f.ctx().Records.messagesToChange().append(stored(50, {"старое"}));
    scale::CmdReadMessageRange(f.session(), 1, 10);
    const auto& set = f.ctx().Records.messages();
    EXPECT_EQ(set.Result.Msg.str(), "Считано для 2, нет данных у 8.");
    EXPECT_EQ(set.Result.Error, 0);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].Number, 2);
    EXPECT_EQ(set[1].Number, 7);
    // R1 and R2 give the lowest and highest numbers found, 2 and 7, and not the limits 1 and 10
    // that were asked for.
    EXPECT_EQ(set.R1, 2);
    EXPECT_EQ(set.R2, 7);
    EXPECT_EQ(f.logTexts(), rangeLog(1, 10, {2, 7}, "Считано для 2, нет данных у 8."));
    EXPECT_EQ(f.services().messagesStatus, scale::messagesStatusText(set)); // shown once the set was counted
    EXPECT_EQ(f.ctx().BusyDepth, 0);
    EXPECT_FALSE(f.ctx().Log.BulkTransferFlag);
}

TEST_P(MessageRange, StopsAfterTheReadInHandAndKeepsWhatItRead)
{
    SimFixture f(GetParam().model);
    putOnScale(f, 2, {"два"});
    putOnScale(f, 7, {"семь"});
    // The stop button is pressed while the range is at number 3.
    f.services().onPump = [&] {
        // Number 3 is still finished and counted: 2 was found, while 1 and 3 are the two without
        // data.
        if (f.services().gauge().position() == 3)
            f.ctx().AbortFlag = 1;
    };
    scale::CmdReadMessageRange(f.session(), 1, 10);
    const auto& set = f.ctx().Records.messages();
    EXPECT_EQ(set.Result.Msg.str(), "Считано для 1, нет данных у 2.");
    // A stopped range is no error and keeps its partial set, unlike a stopped hot-key read, which
    // ends with error 1.
    EXPECT_EQ(set.Result.Error, 0);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].Number, 2);
    EXPECT_EQ(f.ctx().AbortFlag, 0); // cleared when the command ended
    // The log says where the stop ended the range, before the counts.
    const auto log = f.logTexts();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Чтение прервано пользователем после сообщения 3.");
    EXPECT_EQ(log.back(), "Считано для 1, нет данных у 2.");
}

INSTANTIATE_TEST_SUITE_P(Scales, MessageRange,
                         testing::Values(RangeModel{ScaleModel::LP16}, RangeModel{ScaleModel::CL5000}),
                         test::kit::caseName<RangeModel>);

// A scale that stops answering ends the range: it must not read as empty numbers.
TEST(MessageRange, Lp16DeadLinkEndsTheRangeWithNoAnswer)
{
    SimFixture f(ScaleModel::LP16);
    putOnScale(f, 2, {"два"});
    // Numbers 1 and 2 take replies 0 to 3; the frame of number 3 gets none.
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 5});
    scale::CmdReadMessageRange(f.session(), 1, 10);
    const auto& set = f.ctx().Records.messages();
    EXPECT_EQ(set.Result.Error, 1);
    EXPECT_EQ(set.Result.Msg.str(), kNoAnswer);
    // What was read before the link died stays in the set, although the command as a whole fails.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].Number, 2);
    const Strings log = f.logTexts();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "команда \"Чтение сообщения\" № 3");
    // The same text is expected twice: first as the outcome of message 3, then as the status of
    // the range.
    EXPECT_EQ(log[log.size() - 2], kNoAnswer);
    EXPECT_EQ(log.back(), kNoAnswer);
}

TEST(MessageRange, BadRangesAreRefusedAndTheSetStays)
{
    // A start of 0, a start after the end, and a range that reaches 90001. The first element names
    // its type so that the braces after it can be read as pairs too.
    for (const auto& [first, last] : {std::pair{0, 5}, {6, 5}, {1, 90001}}) {
        SimFixture f(ScaleModel::LP16);
        f.ctx().Records.messagesToChange().append(stored(50, {"старое"}));
        scale::CmdReadMessageRange(f.session(), first, last);
        // The refusal is written as the status of the message set itself, while the records in it
        // stay.
        EXPECT_EQ(f.ctx().Records.messagesToChange().Result.Msg.str(), "Указан неверный диапазон сообщений.");
        EXPECT_EQ(f.ctx().Records.messagesToChange().Result.Error, 1);
        EXPECT_EQ(f.ctx().Records.messages().size(), 1u);
        EXPECT_TRUE(f.sim.frames().received().empty());
    }
}

TEST(MessageRange, OneNumberReadsOneMessage)
{
    SimFixture f(ScaleModel::LP16);
    putOnScale(f, 3, {"три"});
    // First and last may be equal: both ends belong to the range, so this is one read and not an
    // empty range.
    scale::CmdReadMessageRange(f.session(), 3, 3);
    ASSERT_EQ(f.ctx().Records.messages().size(), 1u);
    EXPECT_EQ(f.ctx().Records.messagesToChange().Result.Msg.str(), "Считано для 1, нет данных у 0.");
}

// An LP 1.5 scale cannot give messages: what memory held stays.
TEST(MessageRange, Lp15IsRefusedAndMemoryStays)
{
    SimFixture f(ScaleModel::LP15);
    f.ctx().Records.messagesToChange().append(stored(50, {"старое"}));
    scale::CmdReadMessageRange(f.session(), 1, 10);
    // The refusal has to come before the set is cleared for new messages, otherwise message 50
    // would be lost for a read that cannot happen.
    EXPECT_EQ(f.ctx().Records.messagesToChange().Result.Msg.str(), kNotImplemented);
    EXPECT_EQ(f.ctx().Records.messagesToChange().Result.Error, 1);
    EXPECT_EQ(f.ctx().Records.messages().size(), 1u);
    EXPECT_TRUE(f.sim.frames().received().empty());
}

// The CL5000J family keeps messages in program memory: the range counts what
// memory holds and loses none of it.
TEST(MessageRange, Cl5000JFamilyReportsWhatMemoryHolds)
{
    SimFixture f(ScaleModel::CL5000JR);
    // Message 15 lies outside the range 1 to 10: it must not be counted, but it must still be in
    // the set afterwards.
    for (std::int32_t n : {2, 7, 15})
        f.ctx().Records.messagesToChange().append(stored(n, {"текст"}));
    scale::CmdReadMessageRange(f.session(), 1, 10);
    const auto& set = f.ctx().Records.messages();
    EXPECT_EQ(set.Result.Msg.str(), "Считано для 2, нет данных у 8.");
    EXPECT_EQ(set.Result.Error, 0);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(f.sim.connectionCount(), 0);
    // With no reads from the scale there are no lines per number, only the command and the counts.
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Считать сообщения\" c 1 по 10", "Считано для 2, нет данных у 8."}));
}

// The range asks the scale even while changes go to memory only.
TEST(MessageRange, ReadsTheScaleInMemoryOnlyMode)
{
    SimFixture f(ScaleModel::LP16);
    putOnScale(f, 2, {"два"});
    scale::CmdReadMessageRange(f.session(), 1, 3);
    ASSERT_EQ(f.ctx().Records.messages().size(), 1u);
    EXPECT_EQ(f.ctx().Records.messagesToChange().Result.Msg.str(), "Считано для 1, нет данных у 2.");
}

} // namespace
