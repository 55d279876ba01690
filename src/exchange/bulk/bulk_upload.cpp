#include "exchange/bulk/bulk_upload.h"

#include "scale/commands/bulk_transfer_guard.h"
#include "scale/commands/record_kinds.h"
#include "scale/context/busy_state.h"
#include "scale/context/job_progress.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/cmd_result.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendrok::exchange {
namespace {

using scale::LogError;
using scale::LogSuccess;

// An upload writes to the scale whatever the operator's write mode.
constexpr scale::WriteMode kToScale = scale::WriteMode::ScaleAndMemory;

// What differs between uploading goods and uploading messages, beyond the
// kind itself.
struct GoodsUpload : scale::GoodsKind {
    static constexpr std::string_view kRefusal = "Не могу выполнить \"SaveInCAS_Goods\"";
    static constexpr std::string_view kFinished = "Окончание записи группы товаров в весы.";

    static void afterWrite(scale::ScaleContext&) {}

    // Builds the next record's frames while the scale works on the current
    // one, so that the next frame goes out as soon as an answer is in. Frames
    // built for a record that is never written (a stop, a failure) are
    // simply dropped.
    //
    // The records are read where they stand in the set, not copied first: a
    // copy of ten thousand records costs the job about a third of reading
    // its file, all of it before the first frame. The store keeps them from
    // moving or changing under the upload (RecordStore::GoodsReadInPlace):
    // each write puts its record back at or before the one in hand, and
    // whatever else changes the goods meanwhile changes a copy, the upload
    // keeping the records it was given. Nothing may change them while a
    // command runs; should anything have, the upload stops (goodsChanged)
    // rather than put its records back into goods that are no longer the
    // ones the operator asked to send.
    class Writer {
    public:
        explicit Writer(scale::ScaleSession& session)
            : session_(session), reading_(session.context().Records), records_(reading_.records())
        {
        }
        ~Writer() { session_.runAfterNextSend(nullptr); }
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        std::size_t size() const { return records_.size(); }
        bool goodsChanged() const { return reading_.goodsChanged(); }

        scale::CmdResult write(std::size_t i)
        {
            reading_.reached(i);
            if (i + 1 < records_.size())
                session_.runAfterNextSend([this, i] { buildFrames(i + 1); });
            scale::CmdWritePLU(session_, kToScale, records_[i], frames_[i % 2], written_);
            // A write that sent nothing leaves its work unrun.
            session_.runAfterNextSend(nullptr);
            return std::move(written_.Result);
        }

    private:
        void buildFrames(std::size_t i)
        {
            scale::BuildGoodsWriteFrames(session_, kToScale, records_[i], frames_[i % 2]);
        }

        scale::ScaleSession& session_;
        scale::RecordStore::GoodsReadInPlace reading_;
        std::span<const Record> records_;
        scale::GoodsWriteFrames frames_[2];
        // The written copy is handed over by moving; kept from record to
        // record, its texts and the next frames' pass their room between
        // them instead of being freed after each answer.
        Record written_;
    };
};

struct MessagesUpload : scale::MessagesKind {
    static constexpr std::string_view kRefusal = "Не могу выполнить \"SaveInCAS_Mess\"";
    static constexpr std::string_view kFinished = "Окончание записи группы сообщений в весы.";

    // The stop button is redrawn at once, and the windows get a second turn.
    static void afterWrite(scale::ScaleContext& ctx)
    {
        ctx.progress.repaintMainWindow();
        ctx.progress.pumpEvents();
    }

    // The writes put each message back into the set, which may drop one
    // the model keeps no text of: the loop runs over a copy of the messages
    // as they stood.
    class Writer {
    public:
        explicit Writer(scale::ScaleSession& session)
            : session_(session), records_(set(std::as_const(session.context())).begin(),
                                          set(std::as_const(session.context())).end())
        {
        }
        std::size_t size() const { return records_.size(); }
        // The copy stays as it was, whatever changes the set.
        static bool goodsChanged() { return false; }
        scale::CmdResult write(std::size_t i) { return MessagesKind::write(session_, kToScale, records_[i]); }

    private:
        scale::ScaleSession& session_;
        const std::vector<Record> records_;
    };
};

// A failed write that the option does not let the upload skip. Also during a
// command-line job: the box closes itself after a while, so no unattended
// job is held by it for long, and the job's result waits for it.
void reportFailure(scale::ScaleContext& ctx, const scale::CmdResult& status)
{
    constexpr std::string_view kTitle = "Ошибка загрузки: ";
    const std::string text =
        "\"" + status.Msg.str() + "\"\r\r" + "загрузка прервана.\r" + "см. \"Параметры программы\"";
    ctx.prompts.ShowDialog(kTitle, text, scale::DialogIcon::Error, scale::DialogButtons::Ok, true,
                           scale::AppWindow::Main);
}

// The goods changed under a running upload: the records still to send are
// no longer the operator's goods, and it goes no further.
UploadEnd refuseChangedGoods(scale::ScaleContext& ctx, scale::CmdResult& status)
{
    constexpr std::string_view kText = "Ошибка! Товары изменены во время выгрузки, выгрузка прервана.";
    ctx.Log.LogLine(LogError, kText);
    status.Error = 1;
    status.Msg = kText;
    return UploadEnd::Failed;
}

// Records the scale did not take while the option let the upload go on:
// the first failure stands for them all in the status, and the count goes
// into the log, whose closing line must not read as a whole upload.
struct SkippedRecords {
    std::size_t count = 0;
    scale::CmdResult first;

    void add(const scale::CmdResult& failure)
    {
        if (count++ == 0)
            first = failure;
    }
};

template <class Kind> UploadEnd upload(scale::ScaleSession& session, scale::CmdResult& status)
{
    scale::ScaleContext& ctx = session.context();
    status = {};
    status.Error = 1;
    status.Msg = Kind::kRefusal;
    const auto& held = Kind::set(std::as_const(ctx));
    const bool usable = !held.empty() && std::ranges::all_of(held, [](const auto& record) {
        return Kind::numberOf(record) > 0;
    });
    if (!usable)
        return UploadEnd::Refused;

    UploadEnd end = UploadEnd::Done;
    SkippedRecords skipped;
    std::size_t count = 0;
    {
        scale::BusyGuard busy(ctx);
        scale::BulkTransferScope bulk(ctx);
        scale::RecordStore::Batch refresh(ctx.Records);
        // Made inside the batch: the writer lets the records go before the
        // batch's end sorts the set.
        typename Kind::Writer writer(session);
        count = writer.size();
        // A stop request lives until the outermost command ends: one raised
        // in a command this upload is part of (a command-line job, while it
        // loaded its file) stands, and ends the upload after its record.
        if (ctx.BusyDepth == 1)
            ctx.AbortFlag = 0;
        ctx.progress.SetGaugeRange(0, static_cast<std::int32_t>(count) - 1);
        ctx.progress.setGaugePercentText(true);
        for (std::size_t i = 0; i < count; ++i) {
            scale::ShowProgress(ctx, static_cast<std::int32_t>(i), session.model());
            ctx.progress.pumpEvents();
            // A program asked to end starts no further record, not even the
            // first of the command that follows the one it stopped.
            if (ctx.AbortFlag.terminationRaised()) {
                end = UploadEnd::Stopped;
                break;
            }
            if (writer.goodsChanged()) {
                end = refuseChangedGoods(ctx, status);
                break;
            }
            status = writer.write(i);
            Kind::afterWrite(ctx);
            if (writer.goodsChanged()) {
                end = refuseChangedGoods(ctx, status);
                break;
            }
            if (status.Error != 0) {
                if (status.PortError == 0 && ctx.optionsSource.options().CB_NotBreakSaveToSclaes) {
                    ctx.Log.LogLine(LogError,
                                    "продолжение выгрузки на весы (см. \"Параметры программы\")...");
                    skipped.add(status);
                } else {
                    // A stop that ended the record's exchange is what ended
                    // the upload. One that comes while the error box shows
                    // (the end of the session among them) is not: the failure
                    // had ended it already.
                    const bool stoppedInWrite = ctx.AbortFlag != 0;
                    if (status.PortError == 0)
                        reportFailure(ctx, status);
                    end = stoppedInWrite ? UploadEnd::Stopped : UploadEnd::Failed;
                    break;
                }
            }
            if (ctx.AbortFlag != 0) {
                end = UploadEnd::Stopped;
                break;
            }
        }
    }
    if (skipped.count > 0) {
        ctx.Log.LogLine(LogError, "Не выгружено в весы из-за ошибок: " + std::to_string(skipped.count) +
                                      " из " + std::to_string(count));
        if (end == UploadEnd::Done) {
            end = UploadEnd::Incomplete;
            status = skipped.first;
        }
    }
    ctx.Log.LogLine(end == UploadEnd::Done ? LogSuccess : LogError, Kind::kFinished);
    return end;
}

} // namespace

UploadEnd SaveInCAS_Goods(scale::ScaleSession& session, scale::CmdResult& status)
{
    return upload<GoodsUpload>(session, status);
}

UploadEnd SaveInCAS_Mess(scale::ScaleSession& session, scale::CmdResult& status)
{
    return upload<MessagesUpload>(session, status);
}

} // namespace vendrok::exchange
