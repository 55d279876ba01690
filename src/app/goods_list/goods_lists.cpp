/*
 * Shows the goods and messages table windows and keeps them in step with the record sets. Each
 * Show method prepares the window, installs the hooks, declares the columns, fills the rows and
 * then runs the window modally; a local guard resets the table when the method ends. While a table
 * is showing, the row methods either remove one row or refill all of them. Model, server mode and
 * message mode are asked for at the time of use, so the columns and the rows must be built under
 * the same settings.
 */
#include "app/goods_list/goods_lists.h"

#include "app/goods_list/goods_row.h"
#include "app/table_window/tf_search.h"

#include "scale/context/busy_state.h"
#include "scale/context/connection_settings.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/log_level.h"
#include "scale/session/scale_session.h"

#include <optional>

namespace vendrok::app {

namespace {

constexpr const char* kGoodsReference = "CAS_Goods";
constexpr const char* kMessagesReference = "CAS_Messages";
constexpr const char* kGoodsDataName = "Товары ";
constexpr const char* kMessagesDataName = "Сообщения ";
constexpr const char* kGoodsHelp = "Docs\\part2.htm#2.4";
constexpr const char* kMessagesHelp = "Docs\\part3.htm#3.3";
constexpr const char* kNoGoodsToPick =
    "Нет данных, произведите загрузку товаров,\rменю \"Считать\"\\\"Считать несколько товаров\".";

// Owner fields both builders set the same way.
void prepareWindow(TF_Search& window, const std::filesystem::path& programDir)
{
    // Runs before the columns and rows exist, so it may only set options. DESCR has to be a column
    // that both declarations contain.
    window.AllowPick = true;
    window.TreeAvailable = false;
    window.BaseFolder = programDir;
    window.ResetStateOnShow = true;
    window.LocateValue.clear();
    window.LocateField = "DESCR";
    window.DefaultSearchField = "DESCR";
    window.ColumnMenuOff = false;
}

// The table's linked controls wait while its rows change.
struct ControlsSuspended {
    // The destructor turns the controls on again on each way out, including the early return when
    // a row isn't found. Copying is forbidden because a copy would enable them a second time.
    explicit ControlsSuspended(controls::TExMemoryData& table) : tbl(table) { tbl.disableControls(); }
    ~ControlsSuspended() { tbl.enableControls(); }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;
    controls::TExMemoryData& tbl;
};

} // namespace

GoodsLists::GoodsLists(scale::ScaleContext& ctx, TF_Search& goodsWindow, TF_Search& messagesWindow)
    : ctx_(ctx), goodsWindow_(goodsWindow), messagesWindow_(messagesWindow)
{
    // An export's line, with the file it wrote, goes where the operator reads
    // what the program did.
    for (TF_Search* window : {&goodsWindow_, &messagesWindow_})
        window->OnExportLog = [&ctx](const std::string& line) { ctx.Log.LogLine(scale::LogSuccess, line); };
}

bool GoodsLists::serverMode() const
{
    return ctx_.optionsSource.options().CB_ScalesServer;
}

// Worked out afresh on each call. ShowGoodsTable calls it for the columns and fillGoods again for
// the rows. An unset writeMode falls back to ScaleAndMemory instead of being called, which would
// throw.
GoodsTableKind GoodsLists::goodsTableKind() const
{
    return {ctx_.connectionSettings.connection().effectiveModel(), serverMode(), withMessages_,
            writeMode ? writeMode() : scale::WriteMode::ScaleAndMemory};
}

void GoodsLists::fillGoods(bool withAddRecord)
{
    const GoodsTableKind kind = goodsTableKind();
    controls::TExMemoryData& tbl = goodsWindow_.Tbl();
    // One session for every message the fill reads: the connection values
    // are taken once, not per row. The fill reads the goods where they
    // stand and a message per row, each read waiting for the scale: it is
    // one running command, so that nothing those waits let run (the scale
    // server's second) takes the link or the goods between two rows.
    std::optional<scale::BusyGuard> busy;
    // Declared after the busy guard and so destroyed before it: the session ends while the program
    // still counts as busy.
    std::optional<scale::ScaleSession> messages;
    if (kind.withMessages) {
        busy.emplace(ctx_);
        messages.emplace(ctx_);
    }
    for (const scale::GoodsRecord& goods : ctx_.Records.goods()) {
        tbl.append();
        GoodsToRow(ctx_, kind, tbl, goods, messages ? &*messages : nullptr);
        tbl.post();
        if (withAddRecord)
            goodsWindow_.AddRecord();
        // Tested after the post, so the row in progress is kept: an abort during the third of ten
        // goods leaves three rows. Without message texts the flag isn't looked at.
        if (kind.withMessages && ctx_.AbortFlag)
            break;
    }
}

void GoodsLists::fillMessages(bool withAddRecord)
{
    const bool server = serverMode();
    controls::TExMemoryData& tbl = messagesWindow_.Tbl();
    for (const scale::MessageRecord& message : ctx_.Records.messages()) {
        tbl.append();
        MessageToRow(server, tbl, message);
        tbl.post();
        if (withAddRecord)
            messagesWindow_.AddRecord();
    }
}

void GoodsLists::ShowGoodsTable(bool picker)
{
    // Runs when the modal window has closed, or if anything before that throws. withMessages_ has
    // to last until then, because a refresh of the showing table calls fillGoods again and needs
    // the same kind of rows.
    struct After {
        GoodsLists& lists;
        ~After()
        {
            lists.goodsWindow_.ResetTable();
            lists.withMessages_ = false;
            lists.ctx_.AbortFlag = 0;
        }
    };
    // With no goods a picker explains why there is nothing to choose, while the plain table just
    // doesn't open. The messages table has no such test and opens empty.
    if (ctx_.Records.goods().empty()) {
        if (picker)
            ctx_.prompts.ShowDialog("внимание", kNoGoodsToPick, scale::DialogIcon::Warning,
                                    scale::DialogButtons::Ok, true, scale::AppWindow::Main);
        return;
    }
    After after{*this};
    TF_Search& w = goodsWindow_;
    prepareWindow(w, ctx_.ProgramDir);
    installHooks(w, picker, hooks.GoodsRowEdit, hooks.GoodsRowInsert, hooks.GoodsRowDelete);
    w.SetReferenceName(kGoodsReference);
    // Clear first, then declare, then fill: the old table has to go before new columns are
    // declared, and the rows need those columns.
    w.ResetTable();
    declareColumns(w, goodsColumns(goodsTableKind()));
    w.SetDataFile(kGoodsDataName);
    w.BeginLoad(static_cast<int>(ctx_.Records.goods().size()));
    fillGoods(true);
    ctx_.Records.settleGoods();
    w.SetDefaultFont();
    w.setWindowState(Qt::WindowMaximized);
    w.HelpTopic = kGoodsHelp;
    w.ExecuteSearch();
}

void GoodsLists::ShowMessagesTable(bool picker)
{
    struct After {
        TF_Search& window;
        ~After() { window.ResetTable(); }
    } after{messagesWindow_};
    TF_Search& w = messagesWindow_;
    prepareWindow(w, ctx_.ProgramDir);
    installHooks(w, picker, hooks.MessageRowEdit, hooks.MessageRowInsert, hooks.MessageRowDelete);
    w.SetReferenceName(kMessagesReference);
    w.ResetTable();
    declareColumns(w, messageColumns(serverMode()));
    w.SetDataFile(kMessagesDataName);
    w.BeginLoad(static_cast<int>(ctx_.Records.messages().size()));
    fillMessages(true);
    ctx_.Records.settleMessages();
    w.SetDefaultFont();
    w.setWindowState(Qt::WindowMaximized);
    w.HelpTopic = kMessagesHelp;
    w.ExecuteSearch();
}

// ---- Row refreshes ---------------------------------------------------------------

void GoodsLists::removeRow(TF_Search& window, std::int32_t id)
{
    // Chooses the neighbour first, saves that position, then goes back to delete. With rows 10, 20
    // and 30, removing 20 leaves 30 current. Removing 30 runs into the end, so the row is found
    // again and the one before it, 20, is used.
    controls::TExMemoryData& tbl = window.Tbl();
    if (!window.isVisible() || !tbl.active())
        return;
    const platform::FieldValue key(std::to_string(id));
    ControlsSuspended suspended{tbl};
    if (!tbl.Locate("ID", key))
        return;
    // The row after it stays current, or the one before the last row.
    tbl.next();
    if (tbl.eof()) {
        tbl.Locate("ID", key);
        tbl.prior();
    }
    window.SavePosition();
    // The cursor is on the neighbour by now, so the row has to be found again or the wrong one
    // would be deleted.
    if (tbl.Locate("ID", key))
        tbl.deleteRecord();
    window.RestorePosition();
}

// The fill is passed as a member pointer so that both tables share these steps. It gets false
// because AddRecord belongs to the first load, after BeginLoad. For goods with message texts, a
// rebuild reads each message again.
void GoodsLists::rebuildRows(TF_Search& window, std::int32_t id, void (GoodsLists::*fill)(bool))
{
    controls::TExMemoryData& tbl = window.Tbl();
    if (!window.isVisible() || !tbl.active())
        return;
    ControlsSuspended suspended{tbl};
    tbl.DiscardAllRecords();
    (this->*fill)(false);
    tbl.Locate("ID", platform::FieldValue(std::to_string(id)));
    window.SavePosition();
    window.RestorePosition();
}

void GoodsLists::goodsRowRemoved(std::int32_t plu)
{
    removeRow(goodsWindow_, plu);
}

void GoodsLists::goodsRowsChanged(std::int32_t plu)
{
    rebuildRows(goodsWindow_, plu, &GoodsLists::fillGoods);
}

void GoodsLists::messageRowRemoved(std::int32_t number)
{
    removeRow(messagesWindow_, number);
}

void GoodsLists::messageRowsChanged(std::int32_t number)
{
    rebuildRows(messagesWindow_, number, &GoodsLists::fillMessages);
}

// ---- Record hooks ------------------------------------------------------------------

void GoodsLists::installHooks(TF_Search& window, bool picker, const RowHook& edit, const RowHook& insert,
                              const RowHook& remove)
{
    // An empty hook gives an empty function, not a wrapper that would throw when called. The hook
    // is copied, so a later change to hooks counts from the next show. ResultID is read when the
    // key is pressed, not here.
    const auto call = [&window](const RowHook& hook) -> std::function<void()> {
        if (!hook)
            return nullptr;
        return [&window, hook] { hook(QString::fromStdString(window.ResultID)); };
    };
    if (picker) {
        // In a picker Enter is left without a hook because it makes the choice, and editing moves
        // to Ctrl+Enter.
        window.OnRecordEnter = nullptr;
        window.OnRecordCtrlEnter = call(edit);
    } else {
        window.OnRecordEnter = call(edit);
    }
    window.OnRecordInsert = call(insert);
    window.OnRecordDelete = call(remove);
}

} // namespace vendrok::app
