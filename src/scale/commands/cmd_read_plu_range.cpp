#include "scale/commands/cmd_read_plu_range.h"

#include "scale/codecs/codec_result.h"
#include "scale/commands/bulk_transfer_guard.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/context/busy_state.h"
#include "scale/context/job_progress.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/log_level.h"
#include "scale/records/goods_set.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vendrok::scale {

namespace {

constexpr std::string_view kStartStatus = "Ошибка \"Чтения PLU\".";
constexpr std::string_view kCounts = "Считано данных %s, нет данных у %s.";
constexpr std::string_view kStoppedAt = "Чтение прервано пользователем после PLU %s.";
// Room made at the start; a longer range grows the array as it goes.
constexpr std::size_t kMaxReserve = 10000;

// A record read whose decoding is left to finish (GoodsProtocol::
// readLeavingDecoding) before it joins the set. A real scale is a device of
// its own: the program's work done while it answers costs the range nothing.
class WaitingRecord {
public:
    WaitingRecord(ScaleSession& session, T_CAS_Array_Goods& set) : session_(session), set_(set) {}
    ~WaitingRecord()
    {
        session_.runAfterNextSend(nullptr);
        finish();
    }
    WaitingRecord(const WaitingRecord&) = delete;
    WaitingRecord& operator=(const WaitingRecord&) = delete;

    void hold(GoodsRecord& record, GoodsDecodingLeft& left)
    {
        record_ = std::move(record);
        left_ = std::move(left);
        holding_ = true;
    }
    // The next frame sent finishes it; finish() does where none goes out.
    void finishOnNextSend()
    {
        if (holding_)
            session_.runAfterNextSend([this] { finish(); });
    }
    void finish()
    {
        if (!std::exchange(holding_, false))
            return;
        if (left_)
            std::exchange(left_, nullptr)(record_);
        set_.append(std::move(record_));
    }

private:
    ScaleSession& session_;
    T_CAS_Array_Goods& set_;
    GoodsRecord record_;
    GoodsDecodingLeft left_;
    bool holding_ = false;
};

} // namespace

void CmdReadPLURange(ScaleSession& session, std::int32_t first, std::int32_t last, bool allDepartments)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    BulkTransferGuard bulk(ctx);
    auto& set = ctx.Records.goodsToChange();
    set.Result.Msg = kStartStatus;
    set.Result.Error = 1;
    if (last < first || first < 1 || last > goods_text::kLastRangePlu) {
        set.Result.Msg = goods_text::kBadRange;
        ctx.Log.LogLine(LogError, set.Result.Msg);
        ctx.Records.settleGoods();
        return;
    }
    set.clear();
    if (session.OpenLink(set.Result)) {
        ctx.Records.settleGoods();
        return;
    }
    ctx.Log.LogLine(LogCommand, "команда \"" + std::string(goods_text::kReadPluData) + "\" c " +
                                    std::to_string(first) + " по " + std::to_string(last));
    ctx.progress.setProgressLabel(std::to_string(first));
    ctx.progress.SetGaugeRange(first, last);
    ctx.progress.setGaugePercentText(true);
    set.reserve(std::min<std::size_t>(static_cast<std::size_t>(last - first) + 1, kMaxReserve));

    std::int32_t loaded = 0;
    std::int32_t empty = 0;
    bool failed = false;
    CmdResult failure;
    std::int32_t n = first;
    {
        // Messages that CL5000J-family replies bring are sorted and shown once,
        // at the end.
        RecordStore::Batch refresh(ctx.Records);
        const bool pump = !ctx.optionsSource.options().CB_Break;
        GoodsRecord record;
        GoodsDecodingLeft left;
        // The last record read, held back while its decoding is finished in
        // the time the scale takes over the next request; it joins the set
        // before the next record, whatever that read gives.
        WaitingRecord waiting(session, set);
        do {
            ShowProgress(ctx, n, session.model());
            if (pump)
                ctx.progress.pumpEvents();
            waiting.finishOnNextSend();
            readPluFromScale(session, n, allDepartments, record, left);
            waiting.finish();
            // A record of another number (a stray or garbled reply) must not
            // stand for the one asked: the set would hold that item twice
            // and lack this one.
            if (record.Result.Error == 0 && record.PLU != n) {
                record.Result.Error = 1;
                record.Result.Msg = kGarbledReplyText;
            }
            if (record.Result.Error == 0) {
                waiting.hold(record, left);
                ++loaded;
            } else if (record.Result.Msg == command_text::kNoData) {
                ++empty;
            } else {
                failed = true;
                failure = record.Result;
            }
            ++n;
        } while (!failed && n <= last && !ctx.AbortFlag);
    }
    const bool stopped = !failed && n <= last;
    ctx.Records.settleGoods();
    if (failed) {
        set.Result.Error = 1;
        set.Result.PortError = failure.PortError;
        set.Result.Msg = failure.Msg;
        ctx.Log.LogLine(LogError, set.Result.Msg);
        return;
    }
    if (stopped)
        ctx.Log.LogLine(LogError, withNumber(kStoppedAt, n - 1));
    set.Result.Error = 0;
    set.Result.Msg = withNumber(withNumber(kCounts, loaded), empty);
    ctx.Log.LogLine(LogSuccess, set.Result.Msg);
}

void CmdReadPLURange(ScaleSession& session, std::int32_t first, std::int32_t last)
{
    CmdReadPLURange(session, first, last, false);
}

} // namespace vendrok::scale
