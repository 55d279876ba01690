#include "scalesim/handler_tables.h"
#include "scalesim/message_handlers.h"
#include "scalesim/sim_wire.h"

#include <memory>

namespace vendrok::scalesim {

namespace {

constexpr std::size_t kNumberBytes = 2;
constexpr std::size_t kTextBytes = 19 * kSimLpLineBytes;
const std::string kNoSuchMessage(2, '\0');
// The answers to the opcode and to a stored text.
constexpr char kReady = 0x01;
constexpr char kStored = 0x10;

// Write: the number in two bytes (echoed, or two zero bytes for a number
// beyond the scale's places, which ends the dialogue), then the 19 lines.
class WriteMessage final : public Lp15Dialogue {
public:
    std::size_t nextLength() const override
    {
        switch (step_) {
        case Step::Number:
            return kNumberBytes;
        case Step::Text:
            return kTextBytes;
        case Step::Done:
            break;
        }
        return 0;
    }

    std::string step(std::string_view input, ScaleMemory& memory) override
    {
        if (step_ == Step::Number) {
            number_ = static_cast<int>(readBe(input, 0, kNumberBytes));
            if (!memory.hasRoomForMessage(number_)) {
                step_ = Step::Done;
                return kNoSuchMessage;
            }
            step_ = Step::Text;
            return std::string(input);
        }
        step_ = Step::Done;
        storeMessage(memory, number_, lpMessageLines(input));
        return std::string(1, kStored);
    }

private:
    enum class Step { Number, Text, Done };
    Step step_ = Step::Number;
    int number_ = 0;
};

} // namespace

// LP 1.5 scales take messages (opcode 0x00) but cannot give them back.
void addLp15MessageHandlers(HandlerTables& tables)
{
    tables.lp15[0x00] = [](ScaleMemory&) {
        return Lp15Start{std::string(1, kReady), std::make_unique<WriteMessage>()};
    };
}

} // namespace vendrok::scalesim
