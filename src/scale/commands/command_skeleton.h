#pragma once

#include "scale/records/cmd_result.h"
#include "scale/wire/wire_bytes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;

// The shape every scale command follows, and the texts they share.
namespace command_text {
inline constexpr std::string_view kSuccess = "Команда выполнена успешно.";
inline constexpr std::string_view kNoAnswer = "Ошибка! Весы не отвечают.";
inline constexpr std::string_view kNoData = "Ошибка, нет данных!";
inline constexpr std::string_view kNotImplemented = "Ошибка! Не реализовано в данной версии весов.";
// LP 1.6(II) writes: the scale refused the record (0xEE).
inline constexpr std::string_view kFormatError = "Ошибка, формата данных!";
} // namespace command_text

inline constexpr std::uint8_t kLp16Ack = 0xAA;
inline constexpr std::uint8_t kLp16Refusal = 0xEE;

// Step 1: the record cleared, Len set, Error 1 until the command succeeds.
void startResult(CmdResult& result, std::uint16_t len);

// The blue command line: команда "<name>" (a suffix such as " № 5" after the
// closing quote is the caller's).
void logCommandLine(ScaleContext& context, std::string_view name, std::string_view suffix = {});

// A failure after the link opened: Msg := text, logged red, Error stays 1.
void failCommand(ScaleContext& context, CmdResult& result, std::string_view text);

// Success: "Команда выполнена успешно." logged green (unless the command's
// generation logs none), Msg := the same, Error := 0.
void succeedCommand(ScaleContext& context, CmdResult& result, bool logIt = true);

// Step 7 for the LP framings: LP 1.6(II) wants CmdOK and the acknowledgement
// first (an empty reply counts as 0xFF, so the refusal 0xEE fails too); LP 1.5
// wants CmdOK and some reply.
bool lp16Acknowledged(const ScaleContext& context, ByteView reply);
bool lp15Answered(const ScaleContext& context, ByteView reply);

// Where a command refuses the other generations (skeleton step 3): before
// opening the link unless it says after.
enum class Lp15Check { None, BeforeOpen, AfterOpen };

// One exchange of a command only LP 1.6(II) scales have, from step 1 to step
// 10 of the skeleton (the command's Part states the rest). Every other
// generation is refused like LP 1.5, so that no scale is sent a frame it
// cannot read, and the reply is judged by the LP 1.6(II) rule:
//
//     FactorySettingsRecord r;
//     if (auto reply = RunCommand(ctx, r.Result, {.name = "Считать заводские установки весов",
//                                                .frame = {0x9B}, .len = 13,
//                                                .lp15 = Lp15Check::AfterOpen}))
//         decode(*reply, r);   // r.Result already says success
//
// The busy state is held from the start to the end, whatever happens.
struct CommandPlan {
    std::string_view name{};
    Bytes frame{};
    std::uint16_t len = 0;
    Lp15Check lp15 = Lp15Check::None;
    bool addressed = true;
    // Runs right after the command line is logged: notes about the frame
    // (texts cut to their field, characters without a code).
    std::function<void()> afterCommandLine{};
};
std::optional<Bytes> RunCommand(ScaleSession& session, CmdResult& result, const CommandPlan& plan);

} // namespace vendrok::scale
