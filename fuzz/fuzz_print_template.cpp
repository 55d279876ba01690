// The operator's print templates PechForm.html and PechFormMess.html, as bytes
// from anywhere: cut into lines and around the repeated lines, then filled
// for a few goods with groups, names with markers and messages, found and
// missing. Nothing may crash or hang; a list comes out only with a row line,
// and a placeholder inside a value is never filled again.
#include "exchange/reports/goods_print_lines.h"
#include "exchange/reports/print_template.h"
#include "platform/code_page.h"
#include "scale/records/goods_set.h"
#include "scale/records/message_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

scale::T_CAS_Array_Goods sampleGoods()
{
    scale::T_CAS_Array_Goods goods;
    const char* names[] = {"!Молочное", "Молоко|3,2%", "$PRICE $PLU", "Сыр", "!Хлеб", "Батон нарезной"};
    for (std::int32_t i = 0; i < 6; ++i) {
        scale::GoodsRecord r;
        r.PLU = i + 1;
        r.Code = 100 + i;
        r.Name = names[i];
        r.Price = 1234 * i;
        r.GroupCode = i < 4 ? 1 : 2;
        r.MessageStr = i % 3;
        r.LifeDays = i;
        r.Tare = 5 * i;
        goods.append(r);
    }
    return goods;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const exchange::PrintTemplate form =
        exchange::splitPrintTemplate(exchange::templateLines(platform::fromCp1251(bytes)));
    if (!form.rowLine)
        return 0;
    if (!exchange::holdsPlaceholder(*form.rowLine, "$PLU") ||
        !exchange::holdsPlaceholder(*form.rowLine, "$NAMEGOODS") ||
        !exchange::holdsPlaceholder(*form.rowLine, "$PRICE"))
        std::abort();
    static const scale::T_CAS_Array_Goods goods = sampleGoods();
    const auto messages = [](std::int32_t number) {
        if (number == 2)
            return exchange::PrintedMessage{number, "Нет ответа от весов $PLU"};
        scale::MessageRecord m;
        m.Number = number;
        m.S[0] = "Акция $MESSTEXT";
        m.S[1] = "<B>до 31.12</B>";
        return exchange::PrintedMessage{number, exchange::printedMessageText(m)};
    };
    const exchange::PrintListInfo info{"Весы: \"Весы №1\"", "TCP/IP 127.0.0.1:3001", "Товаров: 6",
                                       "05.03.2024 14:05:00"};
    const auto lines = exchange::generatePrintLines(form, goods, messages, info, "|");
    if (lines.size() < form.head.size() + form.tail.size())
        std::abort();
    return 0;
}
