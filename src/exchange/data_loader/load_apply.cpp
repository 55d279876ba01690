/*
 * Carries what a finished load has gathered into the running program and the scale. The connection
 * parameters come first, because the advertising lines are then written over that connection and
 * the messages are kept according to its model. Goods and messages share one template,
 * applyRecords, with GoodsLoad and MessagesLoad supplying the texts and calls that differ.
 * Failures and refusals are logged and noted in the load, and the later steps still run.
 */
#include "exchange/data_loader/load_apply.h"

#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/goods_line_parser.h"
#include "exchange/data_loader/server_load_handler.h"
#include "platform/text_utils.h"
#include "scale/commands/cmd_write_ad_lines.h"
#include "scale/commands/record_kinds.h"
#include "scale/context/connection_settings.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/scale_context.h"
#include "scale/context/scale_list.h"
#include "scale/context/set_status.h"
#include "scale/context/status_presentation.h"
#include "scale/link/connection_description.h"
#include "scale/log/log_level.h"
#include "scale/records/ad_lines_record.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"
#include <utility>

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogError;

// The scale list's entry that stands for parameters taken from a file.
constexpr std::string_view kFileParamsEntry = "Параметры связи из файла";

void applyLinkParams(DataFileLoad& load)
{
    auto& params = load.linkParams;
    if (!params.present)
        return;
    // Read before selectScale below changes the selection, so that the earlier choice can be
    // restored.
    params.savedScaleIndex = load.ctx.scales.selectedScaleIndex();
    const auto names = load.ctx.scales.scaleNames();
    // The entry is looked for at the front only, where it is inserted, so repeated loads do not
    // pile up copies of it.
    if (names.empty() || names.front() != kFileParamsEntry)
        load.ctx.scales.insertScaleEntry(0, kFileParamsEntry);
    load.ctx.scales.selectScale(0);
    // The window holds the values within their bounds; the load goes on with
    // what it holds.
    const scale::ConnectionParams applied = params.appliedTo(load.connection).clamped();
    load.ctx.connectionSettings.setConnection(applied);
    // Called before load.connection is replaced: the load still holds the former parameters while
    // the names are wrapped for the new ones.
    RewrapGoodsNames(load, applied);
    load.connection = applied;
    // The advertising lines are written next and must not go over a link opened with the former
    // parameters.
    load.ctx.Link.CloseLink();
    const std::string description = scale::GetDescCas(load.connection);
    load.log(LogCommand, "Устанавливаем параметры связи (из файла): " + description);
    load.ctx.status.setConnectionLine(description);
}

// One line with text is enough for both to be sent, the blank one included. A failed write is
// logged and kept in adLinesFailure but does not hold back the goods and messages.
void ApplyAdLines(DataFileLoad& load)
{
    if (platform::trimView(load.adLine1).empty() && platform::trimView(load.adLine2).empty())
        return;
    scale::AdLinesRecord lines;
    lines.Line1 = load.adLine1;
    lines.Line2 = load.adLine2;
    scale::AdLinesRecord result;
    scale::ScaleSession session(load.ctx);
    scale::CmdWriteShopNameAndAdLines(session, lines, result);
    if (result.Result.Error != 0) {
        load.log(LogError, result.Result.Msg.str());
        load.adLinesFailure = result.Result.Msg.str();
    }
}

// What differs between putting goods and putting messages into memory,
// beyond the kind itself.
struct GoodsLoad : scale::GoodsKind {
    static constexpr std::string_view kQuestion = "В программе уже есть данные по товару,\r\rпереписать их ?";
    static constexpr std::string_view kRefusal = "Отмена загрузки Товаров";
    static constexpr std::string_view kAppended = "Товар из файла добавлен.";

    // These static functions, with the three texts above, are what applyRecords calls through
    // Kind; a further kind of record has to offer the same names.
    static Set& fromFile(DataFileLoad& load) { return load.goods; }
    static void merge(ServerLoadHandler& server, DataFileLoad& load) { server.mergeGoods(load); }
    static void put(DataFileLoad& load, const Record& record) { load.ctx.Records.putGoods(record); }
    static void settle(scale::ScaleContext& ctx) { ctx.Records.settleGoods(); }
    static std::string statusLine(const scale::ScaleContext& ctx) { return ctx.status.goodsStatusLine(); }
};

struct MessagesLoad : scale::MessagesKind {
    static constexpr std::string_view kQuestion =
        "В программе уже есть данные по сообщениям,\r\rпереписать их ?";
    static constexpr std::string_view kRefusal = "Отмена загрузки Сообщений";
    static constexpr std::string_view kAppended = "Сообщения из файла добавлены.";

    static Set& fromFile(DataFileLoad& load) { return load.messages; }
    static void merge(ServerLoadHandler& server, DataFileLoad& load) { server.mergeMessages(load); }
    // Memory keeps no message without text in the lines the model holds.
    static void put(DataFileLoad& load, const Record& record)
    {
        // The model is that of the load's connection, which applyLinkParams may just have changed,
        // so a model named in the file already counts here.
        load.ctx.Records.keepMessage(record, load.connection.effectiveModel());
    }
    static void settle(scale::ScaleContext& ctx) { ctx.Records.settleMessages(); }
    static std::string statusLine(const scale::ScaleContext& ctx) { return ctx.status.messagesStatusLine(); }
};

// Puts the file's records of one kind into memory, when it held any: merged
// by the scale server, put in record by record (appended), or replacing what
// memory holds (after asking, when asking is on and memory holds some).
template <class Kind> void applyRecords(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    auto& fromFile = Kind::fromFile(load);
    // The const access is for looking only; the set is taken for writing just where it is
    // replaced.
    const auto& inMemory = Kind::set(std::as_const(ctx));
    if (fromFile.empty())
        return;
    // The append flag is tested first, so kAppendFileLoad never asks although its ask flag is
    // true.
    if (!load.profile.append && load.profile.ask && !inMemory.empty() &&
        !ctx.prompts.askYes("внимание", Kind::kQuestion, scale::AppWindow::GoodsEditor)) {
        load.log(LogError, Kind::kRefusal);
        // Keeps the first refusal: when goods and messages are both declined, the text for goods
        // stays.
        if (load.declined.empty())
            load.declined = Kind::kRefusal;
        return;
    }
    if (load.profile.merge) {
        if (load.server)
            Kind::merge(*load.server, load);
    } else if (load.profile.append) {
        // The batch spans all the puts and ends with this branch, before settle runs.
        scale::RecordStore::Batch batch(ctx.Records);
        for (const auto& record : fromFile)
            Kind::put(load, record);
        load.log(LogCommand, Kind::kAppended);
    } else {
        Kind::set(ctx) = std::move(fromFile);
        // A moved-from set is valid but its content is unspecified, so it is emptied explicitly.
        fromFile = {};
    }
    // Runs after a merge, an append or a replacement alike, and before the status line is read for
    // the log.
    Kind::settle(ctx);
    load.log(LogCommand, "Загружены " + Kind::statusLine(ctx));
}

} // namespace

void applyLoad(DataFileLoad& load)
{
    applyLinkParams(load);
    ApplyAdLines(load);
    applyRecords<GoodsLoad>(load);
    applyRecords<MessagesLoad>(load);
}

} // namespace vendrok::exchange
