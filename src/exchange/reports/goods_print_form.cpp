/*
 * Makes the printable goods list: reads the template, cuts it, generates the lines, saves them and
 * opens the result. BuildPrintForm takes the goods in the order they have, so printGoodsList sorts
 * the shared set before the call and settles it afterwards. Messages are fetched from the scale
 * while the lines are being generated, so the session must stay alive until that is done.
 */
#include "exchange/reports/goods_print_form.h"

#include "exchange/data_format/data_file_output.h"
#include "exchange/reports/goods_print_lines.h"
#include "exchange/reports/print_template.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_format.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/log_level.h"
#include "scale/records/message_record.h"
#include "scale/records/record_sort.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"

#include <filesystem>
#include <map>
#include <optional>

namespace vendrok::exchange {

namespace {

using scale::AppWindow;
using scale::DialogButtons;
using scale::DialogIcon;

constexpr std::string_view kFailed = "Ошибка формирования Печатной Формы.\r";

void tell(scale::ScaleContext& ctx, std::string_view title, std::string_view text, DialogIcon icon)
{
    ctx.services.ShowDialog(title, text, icon, DialogButtons::Ok, true, AppWindow::Main);
}

std::optional<std::vector<std::string>> readTemplate(const std::filesystem::path& path)
{
    // With the error code, is_regular_file reports a problem as false instead of throwing. A
    // folder of that name counts as no template.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const auto bytes = platform::readFile(path.string());
    if (!bytes)
        return std::nullopt;
    return templateLines(platform::fromCp1251(*bytes));
}

// Each message is read once per list, however many goods name it.
PrintedMessageSource messageReader(scale::ScaleSession& session, scale::WriteMode mode)
{
    // A std::function may be copied, and the shared pointer lets its copies use one cache. The
    // session is captured by reference and must outlive the returned function.
    auto cache = std::make_shared<std::map<std::int32_t, PrintedMessage>>();
    return [&session, mode, cache](std::int32_t number) {
        const auto known = cache->find(number);
        if (known != cache->end())
            return known->second;
        scale::MessageCmdRecord read;
        scale::CmdReadMessage(session, mode, number, read);
        // A failed read gives its error text in place of the message.
        const PrintedMessage message =
            read.Result.Error == 0 ? PrintedMessage{read.Message.Number, printedMessageText(read.Message)}
                                   : PrintedMessage{number, read.Result.Msg.str()};
        // Failures are kept too, so an unreadable message costs one command and not one per goods
        // item. The key is the number asked for, which is what the next lookup uses, and not the
        // number that came back.
        cache->emplace(number, message);
        return message;
    };
}

PrintListInfo listInfo(const scale::ScaleContext& ctx)
{
    const auto& services = ctx.services;
    // Read once for both date and time, so the two cannot fall on different sides of midnight.
    const platform::DateTime now = scale::NowValue(ctx.clock);
    // The values go by position into info1, info2, info3 and date, so their order must follow the
    // fields of PrintListInfo.
    return {"Весы: \"" + services.selectedScaleName() + "\"", services.connectionLine(),
            services.goodsStatusLine(), platform::dateToText(now) + " " + platform::timeToText(now)};
}

} // namespace

bool BuildPrintForm(scale::ScaleContext& ctx, scale::WriteMode mode, bool withMessages)
{
    const std::string templateName = withMessages ? "PechFormMess.html" : "PechForm.html";
    const auto lines = readTemplate(ctx.ProgramDir / templateName);
    if (!lines) {
        tell(ctx, "Внимание", std::string(kFailed) + "Не могу найти файл \"" + templateName + "\"",
             DialogIcon::Error);
        return false;
    }

    const PrintTemplate form = splitPrintTemplate(*lines);
    bool written = false;
    // generatePrintLines uses rowLine without testing it, so a template without one must be
    // stopped here.
    if (!form.rowLine) {
        tell(ctx, "Внимание",
             std::string(kFailed) + "Не удалось найти строку с полями: $PLU, $NAMEGOODS, $PRICE",
             DialogIcon::Error);
    } else {
        scale::ScaleSession session(ctx);
        const auto output = generatePrintLines(form, ctx.Records.goods(), messageReader(session, mode),
                                               listInfo(ctx), ctx.LineMarker);
        const std::filesystem::path path = ctx.ProgramDir / "GoodsList.HTML";
        written = saveDataFile(ctx, path.string(), output, "");
        if (written) {
            // The order named in this entry comes from the sort in printGoodsList; BuildPrintForm
            // does not sort or check it.
            ctx.Log.LogLine(scale::LogCommand, "Сформирован Список Товаров, данный список отсортирован ");
            ctx.Log.LogLine(scale::LogCommand,
                            " по коду группы и по наименованию товара (" + path.string() + ")");
            ctx.services.openDocument(path);
        } else {
            tell(ctx, "Внимание", std::string(kFailed) + "Не могу записать файл \"" + path.string() + "\"",
                 DialogIcon::Error);
        }
    }
    // Follows the dialog that named the cause, so these failures show two dialogs. A template that
    // could not be read has returned earlier, after one.
    if (!written)
        tell(ctx, "Сообщение", "Ошибка формирования Печатной Формы,\rПечатная Форма не сформирована.",
             DialogIcon::Warning);
    return written;
}

void printGoodsList(scale::ScaleContext& ctx, scale::WriteMode mode, bool withMessages)
{
    if (ctx.Records.goods().empty())
        return;
    // Sorts the set in memory itself and not a copy, which is why settleGoods must follow whether
    // or not the list was written.
    scale::SortGoodsByName(ctx.Records.goodsToChange());
    BuildPrintForm(ctx, mode, withMessages);
    ctx.Records.settleGoods();
}

} // namespace vendrok::exchange
