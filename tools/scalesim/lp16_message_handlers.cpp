/*
 * Serves messages for LP 1.6 by number, keeping them in the scale memory's message map. Every
 * payload starts with the two-byte number, and the text of a write follows it. Text is stored as
 * lines and turned back into fixed-width bytes on a read.
 */
#include "scalesim/handler_tables.h"
#include "scalesim/message_handlers.h"
#include "scalesim/reply_builders.h"
#include "scalesim/sim_wire.h"

namespace vendrok::scalesim {

namespace {

constexpr std::size_t kNumberBytes = 2;
constexpr std::size_t kWriteLines = 19;
constexpr std::size_t kReadLines = 8;

const std::string kRefused(1, kLp16Refusal);
const std::string kAccepted(1, kLp16Ack);

int numberOf(const Lp16Request& request)
{
    return static_cast<int>(readLe(request.payload, 0, kNumberBytes));
}

} // namespace

// 0x83 read: 8 lines of 50 bytes, all zero for a number without a message; a
// number beyond the scale's places is refused. 0x84 write: 19 lines. 0x8E
// delete.
void addLp16MessageHandlers(HandlerTables& tables)
{
    tables.lp16[0x83] = {kNumberBytes, [](const Lp16Request& request, ScaleMemory& memory) {
                             const int number = numberOf(request);
                             if (!memory.hasRoomForMessage(number))
                                 return kRefused;
                             const auto found = memory.messages.find(number);
                             // A valid number without a message gets a reply of the usual 400
                             // bytes, so the reader can expect one length for both cases.
                             if (found == memory.messages.end())
                                 return lp16Reply(std::string(kReadLines * kSimLpLineBytes, '\0'));
                             return lp16Reply(lpMessageText(found->second.lines, kReadLines));
                         }};
    // The payload is 2 + 19 * 50 = 952 bytes.
    tables.lp16[0x84] = {
        kNumberBytes + kWriteLines * kSimLpLineBytes, [](const Lp16Request& request, ScaleMemory& memory) {
            const int number = numberOf(request);
            if (!memory.hasRoomForMessage(number))
                return kRefused;
            // The number is cut off first, so that the lines start at byte 0 of the text.
            storeMessage(memory, number, lpMessageLines(request.payload.substr(kNumberBytes)));
            return kAccepted;
        }};
    tables.lp16[0x8E] = {kNumberBytes, [](const Lp16Request& request, ScaleMemory& memory) {
                             // There is no range check: erasing an absent number does nothing and
                             // is accepted as well.
                             memory.messages.erase(numberOf(request));
                             return kAccepted;
                         }};
}

} // namespace vendrok::scalesim
