#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"
#include "scalesim/sim_wire.h"

#include <memory>

namespace vendrok::scalesim {

namespace {

constexpr auto kOem = platform::CodePage::Oem866;
constexpr std::size_t kLineBytes = 28;
constexpr std::size_t kFrameBytes = 72;
const std::string kNoSuchPlu(2, '\0');
// The byte an LP 1.5 scale answers a goods record with.
constexpr char kStored = 0x10;

// The 72 bytes of a goods record as the write sends them and the read
// returns them after the PLU.
std::string record(const SimGoods& g)
{
    std::string out = be32(static_cast<std::uint32_t>(g.code));
    out += textField(kOem, g.nameLine1, kLineBytes, ' ');
    out += textField(kOem, g.nameLine2, kLineBytes, ' ');
    out += be32(static_cast<std::uint32_t>(g.price));
    out += be16(static_cast<std::uint32_t>(g.lifeDays));
    out += be16(static_cast<std::uint32_t>(g.tare));
    out += be16(static_cast<std::uint32_t>(g.groupCode));
    out += be16(static_cast<std::uint32_t>(g.messageNumber));
    return out;
}

// Read: the PLU in two bytes; answered with the PLU, then the goods reply of
// 75 bytes (the PLU it holds, the record and one unused byte), or with two zero
// bytes for a number without goods.
class ReadGoods final : public Lp15Dialogue {
public:
    std::size_t nextLength() const override { return done_ ? 0 : 2; }
    std::string step(std::string_view input, ScaleMemory& memory) override
    {
        done_ = true;
        const auto found = memory.goods.find(static_cast<std::int32_t>(readBe(input, 0, 2)));
        if (found == memory.goods.end())
            return kNoSuchPlu;
        return std::string(input) + be16(static_cast<std::uint32_t>(found->second.plu)) +
               record(found->second) + '\0';
    }

private:
    bool done_ = false;
};

// Write: the PLU in two bytes (echoed, or two zero bytes for a number the
// scale has no room for, which ends the dialogue), then the 72-byte record.
class WriteGoods final : public Lp15Dialogue {
public:
    std::size_t nextLength() const override
    {
        switch (step_) {
        case Step::Plu:
            return 2;
        case Step::Record:
            return kFrameBytes;
        case Step::Done:
            break;
        }
        return 0;
    }

    std::string step(std::string_view input, ScaleMemory& memory) override
    {
        if (step_ == Step::Plu) {
            plu_ = static_cast<std::int32_t>(readBe(input, 0, 2));
            if (!memory.hasRoomFor(plu_)) {
                step_ = Step::Done;
                return kNoSuchPlu;
            }
            step_ = Step::Record;
            return std::string(input);
        }
        step_ = Step::Done;
        memory.noteArrival(SimArrival::Kind::Goods, plu_);
        // The scale has no delete command: a record of zeros and blanks
        // empties the number.
        if (input.find_first_not_of(std::string_view("\0 ", 2)) == std::string_view::npos) {
            memory.goods.erase(plu_);
            return std::string(1, kStored);
        }
        SimGoods& g = memory.goods[plu_];
        g = SimGoods{};
        g.plu = plu_;
        g.code = static_cast<std::int32_t>(readBe(input, 0, 4));
        g.nameLine1 = textFrom(kOem, input.substr(4, kLineBytes));
        g.nameLine2 = textFrom(kOem, input.substr(4 + kLineBytes, kLineBytes));
        g.price = static_cast<std::int32_t>(readBe(input, 60, 4));
        g.lifeDays = static_cast<std::int32_t>(readBe(input, 64, 2));
        g.tare = static_cast<std::int32_t>(readBe(input, 66, 2));
        g.groupCode = static_cast<std::int32_t>(readBe(input, 68, 2));
        g.messageNumber = static_cast<std::int32_t>(readBe(input, 70, 2));
        return std::string(1, kStored);
    }

private:
    enum class Step { Plu, Record, Done };
    Step step_ = Step::Plu;
    std::int32_t plu_ = 0;
};

} // namespace

void addLp15GoodsHandlers(HandlerTables& tables)
{
    tables.lp15[0x05] = [](ScaleMemory&) {
        return Lp15Start{std::string(1, 0x05), std::make_unique<ReadGoods>()};
    };
    tables.lp15[0x02] = [](ScaleMemory&) {
        return Lp15Start{std::string(1, 0x02), std::make_unique<WriteGoods>()};
    };
}

} // namespace vendrok::scalesim
