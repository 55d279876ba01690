// Writing and deleting messages end to end against the simulated scale of
// every model: the exact request bytes, what the scale and the message set
// hold afterwards, the status and the log lines.

#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/context/scale_context.h"
#include "scale/records/message_record.h"
#include "scale/records/record_lookup.h"
#include "scalesim/reply_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using test::kit::bytes;
using test::kit::cp1251;
using test::kit::oem;
using Strings = std::vector<std::string>;

using test::kNoAnswer;
using test::kSuccess;
// Expected as the status of a write that ends in program memory; the cases that use it expect an
// empty log and no frames.
constexpr std::string_view kKeptInProgram =
    "Сохранено в программе, запись в весы только при выгрузке товара.";

// Wraps the test kit's message in a command record whose first member stays at its defaults. The
// call inside is qualified because this helper has the same name.
scale::MessageCmdRecord message(std::int32_t number, std::initializer_list<std::string_view> lines)
{
    return {{}, test::message(number, lines)};
}

// A CL5000 data request whose length has no leading zeros.
std::string clShortLengthFrame(std::string_view head, std::string_view body)
{
    // Room for seven hex digits and the terminator. The body "X=00.D=3.AB\n" is 12 bytes long, so
    // the frame carries "LC:", not a zero-padded length.
    char length[8];
    std::snprintf(length, sizeof length, "%X", static_cast<unsigned>(body.size()));
    // The closing XOR byte is computed over the body alone; the head and the length field stay
    // outside it.
    return std::string(head) + "L" + length + ":" + std::string(body) +
           static_cast<char>(scalesim::clXor(body));
}

// Message 5: "AB", "Привет", the other 17 lines empty.
const std::string kLpText =
    "AB" + std::string(48, ' ') + oem("Привет") + std::string(44, ' ') + std::string(17 * 50, '\0');
// Each line ends in a newline and cp1251 takes one byte per letter, so this is 3 + 7 = 10 bytes.
// That is the hex "A" in the "D=A." of the expected CL5000 frame.
const std::string kClText = "AB\n" + cp1251("Привет") + "\n";

// One model's expectations for writing message 5. An empty frames list together with scaleHolds
// false describes a model that is never contacted.
struct WriteCase {
    ScaleModel model;
    Strings frames;
    std::string_view status;
    Strings log;
    bool scaleHolds; // the scale keeps the message itself
};

// googletest finds this overload by argument-dependent lookup and prints the model name in
// failures; without it the struct would be dumped as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

// The number 5 is part of the text, so this log fits only cases that write message 5, as the test
// body below does.
const Strings kWriteLog{"команда \"Запись сообщения\" № 5", std::string(kSuccess)};

// The parameterized instances register as "Models/MessageWrite", so the plain TEST(MessageWrite,
// ...) cases further down form a separate suite and do not clash with this fixture class.
class MessageWrite : public testing::TestWithParam<WriteCase> {};

// Writes the same two-line message on each model, then checks the outcome from four sides: the
// result record, the frames and log, the program's message set, and the simulated scale's own
// memory.
TEST_P(MessageWrite, SendsTheGenerationsFrameAndKeepsTheMessage)
{
    const WriteCase& c = GetParam();
    SimFixture f(c.model);
    scale::MessageCmdRecord result;
    scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, message(5, {"AB", "Привет"}),
                           result);

    EXPECT_EQ(result.Result.Msg.str(), c.status);
    EXPECT_EQ(result.Result.Error, 0);
    // Compares the whole list, so an extra, missing or reordered frame fails as well as a wrong
    // byte.
    EXPECT_EQ(f.sim.frames().received(), c.frames);
    EXPECT_EQ(f.logTexts(), c.log);
    // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run on an
    // empty set.
    ASSERT_EQ(f.ctx().Records.messages().size(), 1u);
    // Program memory must hold the text as it was given, without the padding or the re-encoding
    // that the LP and CL5000 frames apply.
    EXPECT_EQ(f.ctx().Records.messages()[0], message(5, {"AB", "Привет"}).Message);
    // The busy counter must be back at zero once the command returns, also for models that never
    // open a link.
    EXPECT_EQ(f.ctx().BusyDepth, 0);
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        // The return leaves only the lambda, so the connection count after it is still checked for
        // these models. The same holds for a failed ASSERT in here.
        if (!c.scaleHolds) {
            EXPECT_TRUE(memory.messages.empty());
            return;
        }
        ASSERT_TRUE(memory.messages.contains(5));
        const auto& lines = memory.messages.at(5).lines;
        // At least two, not exactly two: an LP frame carries all 19 lines, while the CL5000 frame
        // carries just the two with text.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "AB");
        EXPECT_EQ(lines[1], "Привет");
    });
    // The CL5000J family keeps messages in program memory: no link at all.
    EXPECT_EQ(f.sim.connectionCount(), c.scaleHolds ? 1 : 0);
}

// The number 5 travels differently per generation: LP15 sends it as a frame of its own with the
// high byte first (00 05), LP16 puts it after the opcode with the low byte first (05 00), and
// CL5000 writes four hex digits, "0005". LP15 also splits opcode, number and text into separate
// steps, where LP16 sends them as one frame.
INSTANTIATE_TEST_SUITE_P(Models, MessageWrite,
                         testing::Values(WriteCase{ScaleModel::LP15,
                                                   {bytes({0xA5}), bytes({0x00}), bytes({0x00, 0x05}),
                                                    kLpText},
                                                   kSuccess,
                                                   kWriteLog,
                                                   true},
                                         WriteCase{ScaleModel::LP16,
                                                   {bytes({0x01}), bytes({0x84, 0x05, 0x00}) + kLpText},
                                                   kSuccess,
                                                   kWriteLog,
                                                   true},
                                         WriteCase{ScaleModel::CL5000,
                                                   {clShortLengthFrame("W30F01,0005", "X=00.D=A." + kClText)},
                                                   kSuccess,
                                                   kWriteLog,
                                                   true},
                                         WriteCase{ScaleModel::CL5000J, {}, kKeptInProgram, {}, false},
                                         WriteCase{ScaleModel::CL5000JR, {}, kKeptInProgram, {}, false},
                                         WriteCase{ScaleModel::CL3000, {}, kKeptInProgram, {}, false}),
                         test::kit::caseName<WriteCase>);

// The scale says no: the status and one red line, and memory keeps what it held.
struct RefusalCase {
    // Used as the test name suffix, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    ScaleModel model;
    std::int32_t number;
    // Adjusts the simulator before the command runs; may be empty when the stock simulator already
    // refuses the number.
    std::function<void(SimFixture&)> prepare;
    Strings frames;
    // Must not be empty: the last line doubles as the expected status.
    Strings log;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageWriteRefused : public testing::TestWithParam<RefusalCase> {};

// Starts from an empty message set, so any stored message after the failed write shows that memory
// was changed before the scale had accepted the text.
TEST_P(MessageWriteRefused, LeavesTheMessageSetAlone)
{
    const RefusalCase& c = GetParam();
    SimFixture f(c.model);
    // Calling an empty std::function would throw, and several cases leave prepare unset.
    if (c.prepare)
        c.prepare(f);
    scale::MessageCmdRecord result;
    scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, message(c.number, {"AB"}), result);
    EXPECT_EQ(result.Result.Error, 1);
    // The operator sees the same text twice: the status repeats the last log line.
    EXPECT_EQ(result.Result.Msg.str(), c.log.back());
    EXPECT_EQ(f.sim.frames().received(), c.frames);
    EXPECT_EQ(f.logTexts(), c.log);
    EXPECT_TRUE(f.ctx().Records.messages().empty());
}

// The single line "AB" is padded with spaces to 50 bytes, while the 18 empty lines are zero bytes,
// not spaces: 19 * 50 = 950 bytes in all.
const std::string kLpAb = "AB" + std::string(48, ' ') + std::string(18 * 50, '\0');

// The frames show how far each dialogue got. For 2000 (0x07D0) LP15 stops after the number 07 D0
// and never sends the text, whereas LP16 has sent number and text together as D0 07 plus 950
// bytes. The out-of-range text has two sources: for CL5000 it follows a frame that was sent, for
// 70000 on LP16 nothing goes out. Reply indexes count from zero, so firstReply = 1 lets the answer
// to the 0x01 byte through and silences the next.
INSTANTIATE_TEST_SUITE_P(
    Scales, MessageWriteRefused,
    testing::Values(
        // An LP 1.5 scale that answers the opcode with a zero byte wrote nothing.
        RefusalCase{
            "Lp15ZeroAtTheOpcode",
            ScaleModel::LP15,
            5,
            [](SimFixture& f) { f.sim.withState([](auto& handlers, auto&) { handlers.lp15.erase(0x00); }); },
            {bytes({0xA5}), bytes({0x00})},
            {"команда \"Запись сообщения\" № 5", std::string(kNoAnswer)}},
        RefusalCase{"Lp15NoSuchNumber",
                    ScaleModel::LP15,
                    2000,
                    {},
                    {bytes({0xA5}), bytes({0x00}), bytes({0x07, 0xD0})},
                    {"команда \"Запись сообщения\" № 2000", "Ошибка, нет такого (2000) номера сообщения.",
                     std::string(kNoAnswer)}},
        RefusalCase{"Lp16Refusal",
                    ScaleModel::LP16,
                    2000,
                    {},
                    {bytes({0x01}), bytes({0x84, 0xD0, 0x07}) + kLpAb},
                    {"команда \"Запись сообщения\" № 2000", "Ошибка, формата данных!"}},
        RefusalCase{
            "Lp16Silent",
            ScaleModel::LP16,
            5,
            [](SimFixture& f) { f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 1}); },
            {bytes({0x01}), bytes({0x84, 0x05, 0x00}) + kLpAb},
            {"команда \"Запись сообщения\" № 5", std::string(kNoAnswer)}},
        RefusalCase{"Cl5000OutOfRange",
                    ScaleModel::CL5000,
                    2000,
                    {},
                    {clShortLengthFrame("W30F01,07D0", "X=00.D=3.AB\n")},
                    {"команда \"Запись сообщения\" № 2000", "Ошибка, передаваемое число вне диапазона!"}},
        // Two bytes carry the number: 70000 would overwrite message 4464.
        RefusalCase{"Lp16NumberBeyondTwoBytes",
                    ScaleModel::LP16,
                    70000,
                    {},
                    {},
                    {"команда \"Запись сообщения\" № 70000", "Ошибка, передаваемое число вне диапазона!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A dialogue of several steps cannot resume in the middle: when one answer is lost, the command
// starts again from its first frame, on a newly opened connection.
TEST(MessageWrite, Lp15RepeatsTheWholeDialogueAfterASilentStep)
{
    // The 150 given here is the pause expected between the attempts, checked at the end of the
    // test.
    SimFixture f(ScaleModel::LP15, SimFixture::Over::Tcp, 150, 1);
    // The answer to the number is lost once; the second attempt goes through.
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 2, .replyCount = 1});
    scale::MessageCmdRecord result;
    scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, message(5, {"AB", "Привет"}),
                           result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    // The simulator's port is known only at run time, so the expected line has to be built from
    // it.
    const std::string closed = " порт " + std::to_string(f.sim.tcpPort()) + " IP: 127.0.0.1 закрыт";
    // The command line appears twice, once per attempt, and the second one comes before the line
    // announcing the repeat. Closing and reopening the port follow, and success is logged once.
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Запись сообщения\" № 5", "команда \"Запись сообщения\" № 5",
                                     " Ошибка связи, повтор команды, попытка 1", closed, " Открываем порт ",
                                     std::string(kSuccess)}));
    // Exactly one wait: the pause belongs to the repeat, and the successful second attempt adds
    // none.
    EXPECT_EQ(f.pause.waits, (std::vector<int>{150}));
}

// Lines longer than an LP scale reads are cut at 50 bytes, and characters the
// scale's page lacks go as '?'; both are logged.
TEST(MessageWrite, LpLinesAreCutToTheirFieldAndTheLossIsLogged)
{
    SimFixture f(ScaleModel::LP16);
    // Four characters more than the 50-byte field holds.
    const std::string longLine(54, 'x');
    scale::MessageCmdRecord result;
    scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, message(5, {longLine, "★ звезда"}),
                           result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    // The star takes several bytes in the source text but becomes a single "?". With the space and
    // the six letters that makes 8 bytes, so 42 spaces fill the second field to 50.
    const std::string text =
        std::string(50, 'x') + "? " + oem("звезда") + std::string(42, ' ') + std::string(17 * 50, '\0');
    EXPECT_EQ(f.sim.frames().received(), (Strings{bytes({0x01}), bytes({0x84, 0x05, 0x00}) + text}));
    // Both losses are logged between the command line and the success line; neither turns the
    // write into a failure.
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Запись сообщения\" № 5",
                                     "Строка 1 обрезана до 50 символов: длиннее весы не принимают.",
                                     "Символов без кода в кодировке весов: 1, переданы как \"?\".",
                                     std::string(kSuccess)}));
    // Memory keeps the whole line the operator wrote.
    EXPECT_EQ(f.ctx().Records.messages()[0].S[0].str(), longLine);
}

// "A  " loses its blanks, the empty second line is dropped, and "B" moves up behind "A". The text
// "A\nB\n" is 4 bytes, hence "D=4.", and 300 is written as hex 012C.
TEST(MessageWrite, Cl5000SendsOnlyTheNonEmptyLinesWithoutTrailingBlanks)
{
    SimFixture f(ScaleModel::CL5000);
    scale::MessageCmdRecord result;
    scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, message(300, {"A  ", "", "B"}),
                           result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    EXPECT_EQ(f.sim.frames().received(), (Strings{clShortLengthFrame("W30F01,012C", "X=00.D=4.A\nB\n")}));
}

// Stores and then removes a message in program memory alone. LP16 is used because its normal write
// does use the link, so a stray connection would show.
TEST(MessageWrite, MemoryOnlyModeTouchesNeitherLinkNorLog)
{
    SimFixture f(ScaleModel::LP16);
    scale::MessageCmdRecord result;
    scale::CmdWriteMessage(f.session(), scale::WriteMode::MemoryOnly, message(5, {"AB"}), result);
    EXPECT_EQ(result.Result.Msg.str(), "Сообщение записано в память программы.");
    EXPECT_EQ(result.Result.Error, 0);
    // Confirms the message was really stored, so that the empty set after the second write proves
    // a removal.
    ASSERT_EQ(f.ctx().Records.messages().size(), 1u);
    // An empty message under the same number leaves memory, still reported written.
    scale::CmdWriteMessage(f.session(), scale::WriteMode::MemoryOnly, message(5, {}), result);
    EXPECT_EQ(result.Result.Msg.str(), "Сообщение записано в память программы.");
    EXPECT_TRUE(f.ctx().Records.messages().empty());
    EXPECT_EQ(f.sim.connectionCount(), 0);
    EXPECT_TRUE(f.logTexts().empty());
    // The busy look is not even entered, since there is no link to wait for.
    EXPECT_EQ(f.services().countOf("enterBusyLook"), 0u);
}

// A CL3000 message has 19 lines: one with text only after the eighth is not empty.
TEST(MessageWrite, Cl3000MessageWithTextOnlyInItsLaterLinesIsKept)
{
    // Runs the same record through both models because they differ in how many lines decide
    // emptiness: CL3000 keeps it, CL5000J treats it as empty.
    for (const ScaleModel model : {ScaleModel::CL3000, ScaleModel::CL5000J}) {
        SimFixture f(model);
        scale::MessageCmdRecord late;
        late.Message.Number = 9;
        // Indexes count from zero, so this is the thirteenth line; the twelve before it stay
        // empty.
        late.Message.S[12] = "тринадцатая строка";
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, late, result);
        EXPECT_EQ(result.Result.Msg.str(), kKeptInProgram);
        // The status is the same for both models, so only the size of the set tells whether the
        // message was kept.
        EXPECT_EQ(f.ctx().Records.messages().size(), model == ScaleModel::CL3000 ? 1u : 0u);
    }
}

// Callers may pass one record as both input and output. Reporting the result must not disturb the
// text before it has been sent and stored.
TEST(MessageWrite, ResultMayBeTheMessageItself)
{
    SimFixture f(ScaleModel::LP16);
    auto record = message(5, {"AB"});
    scale::CmdWriteMessage(f.session(), scale::WriteMode::ScaleAndMemory, record, record);
    EXPECT_EQ(record.Result.Msg.str(), kSuccess);
    ASSERT_EQ(f.ctx().Records.messages().size(), 1u);
    // The text itself is checked, not just the count, since a record cleared too early could leave
    // the wrong content.
    EXPECT_EQ(f.ctx().Records.messages()[0].S[0].str(), "AB");
}

// One delete request and its traces. The expected error code is not listed: the test derives it
// from the status, 0 for the success text and 1 for any other.
struct DeleteCase {
    const char* name;
    ScaleModel model;
    // The value -999 asks for all messages instead of one.
    std::int32_t number;
    Strings frames;
    Strings log;
    std::string_view status;
    std::size_t scaleKeeps; // messages left on the simulated scale (it holds 1 and 300)
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageDelete : public testing::TestWithParam<DeleteCase> {};

// Deletes from a scale that holds two messages, so scaleKeeps separates the outcomes: 1 when just
// number 300 went, 0 when all went, 2 when nothing was deleted.
TEST_P(MessageDelete, SendsTheGenerationsFrame)
{
    const DeleteCase& c = GetParam();
    SimFixture f(c.model);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.messages[1] = {1, {"один"}};
        memory.messages[300] = {300, {"триста"}};
    });
    // Number 300 is also placed in program memory, to show at the end that the command leaves that
    // copy alone.
    f.ctx().Records.messagesToChange().append(message(300, {"триста"}).Message);
    scale::CmdResult result;
    scale::CmdDeleteMessage(f.session(), scale::WriteMode::ScaleAndMemory, c.number, result);
    EXPECT_EQ(result.Msg.str(), c.status);
    EXPECT_EQ(result.Error, c.status == kSuccess ? 0 : 1);
    EXPECT_EQ(f.sim.frames().received(), c.frames);
    EXPECT_EQ(f.logTexts(), c.log);
    f.sim.withState(
        [&](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.messages.size(), c.scaleKeeps); });
    // The callers take the message out of memory themselves.
    EXPECT_EQ(f.ctx().Records.messages().size(), 1u);
    EXPECT_EQ(f.ctx().BusyDepth, 0);
}

const Strings kDelete300{"команда \"Стереть сообщение\" № 300 ?", std::string(kSuccess)};

// 300 is 0x012C: LP16 sends it low byte first as 2C 01, CL5000 as the hex digits 012C after "01".
// The request for all messages uses F30 instead of F31 and carries no number. LP15 fails with a
// single log line and no command line, while CL5000J and CL3000 report success with neither log
// nor frames.
INSTANTIATE_TEST_SUITE_P(
    Models, MessageDelete,
    testing::Values(DeleteCase{"LP16",
                               ScaleModel::LP16,
                               300,
                               {bytes({0x01}), bytes({0x8E, 0x2C, 0x01})},
                               kDelete300,
                               kSuccess,
                               1},
                    DeleteCase{
                        "CL5000", ScaleModel::CL5000, 300, {"C41F31,01012C\n"}, kDelete300, kSuccess, 1},
                    DeleteCase{"CL5000All",
                               ScaleModel::CL5000,
                               -999,
                               {"C41F30,01\n"},
                               {"команда \"Стереть данные по всем сообщениям\"", "пожалуйста подождите...",
                                std::string(kSuccess)},
                               kSuccess,
                               0},
                    // Only the CL5000 knows "all"; -999 in two bytes would delete message 64537.
                    DeleteCase{"LP16All",
                               ScaleModel::LP16,
                               -999,
                               {},
                               {"команда \"Стереть данные по всем сообщениям\"", "пожалуйста подождите...",
                                "Ошибка, передаваемое число вне диапазона!"},
                               "Ошибка, передаваемое число вне диапазона!",
                               2},
                    // LP 1.5 scales have no message deletion: nothing is sent.
                    DeleteCase{"LP15",
                               ScaleModel::LP15,
                               300,
                               {},
                               {"Ошибка! Не реализовано в данной версии весов."},
                               "Ошибка! Не реализовано в данной версии весов.",
                               2},
                    // The CL5000J family keeps messages in program memory only.
                    DeleteCase{"CL5000J", ScaleModel::CL5000J, 300, {}, {}, kSuccess, 2},
                    DeleteCase{"CL3000", ScaleModel::CL3000, 300, {}, {}, kSuccess, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer that arrives but is not the expected one counts as a failure, and is reported with the
// same text as no answer at all.
TEST(MessageDelete, Cl5000FailsOnAnotherAnswer)
{
    SimFixture f(ScaleModel::CL5000);
    // Replaces the simulator's handler for the C41 command, so the request is still received and
    // only the reply changes.
    f.sim.withState([](auto& handlers, auto&) {
        handlers.cl5000["C41"] = [](const auto&, auto&) { return scalesim::clTextReply("C001:O99"); };
    });
    scale::CmdResult result;
    scale::CmdDeleteMessage(f.session(), scale::WriteMode::ScaleAndMemory, 300, result);
    EXPECT_EQ(result.Error, 1);
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Стереть сообщение\" № 300 ?", std::string(kNoAnswer)}));
}

// In this mode the command does nothing but report success: number 300 stays in program memory,
// because removing it is left to the caller.
TEST(MessageDelete, MemoryOnlyModeReportsSuccessWithoutTheScale)
{
    SimFixture f(ScaleModel::CL5000);
    f.ctx().Records.messagesToChange().append(message(300, {"триста"}).Message);
    scale::CmdResult result;
    scale::CmdDeleteMessage(f.session(), scale::WriteMode::MemoryOnly, 300, result);
    EXPECT_EQ(result.Msg.str(), kSuccess);
    EXPECT_EQ(result.Error, 0);
    EXPECT_EQ(f.ctx().Records.messages().size(), 1u);
    EXPECT_EQ(f.sim.connectionCount(), 0);
}

} // namespace
