// The command-line jobs run whole, as the program runs them after arming,
// against a simulated scale whose answers the input scripts (see
// job_scripted_scale.h): the load job takes the input's data file to the
// scale and leaves CAS_Result.txt; the range job reads ranges of what the
// program wrote of the data file to the scale into its output file.
//
// Input: a mode byte (bits 0-1 the model: LP 1.6(II), CL5000J, CL5000, CL3000;
// bit 4 LP 1.5 in their place; bit 2 the range job; bit 3 one repeat; bit 5
// the stop raised in the first wait of the link), the reply script (for
// the range job its frames count from the job's first), for the range job
// four bytes (goods from and to, messages from and to; 0 leaves that range
// out), then the data file.
//
// Checks: the result file says in its two lines exactly the code the job
// returned; "done" only when the whole file was loaded and, when the scale
// answered for itself, every goods item and message is in its memory (an
// LP 1.5 goods record that carries nothing empties its number); never "failed"
// when the scale took everything as it was sent; "stopped" ("прервано
// пользователем") exactly when the stop came during the upload, after which
// no further record goes to the scale (the record in hand may still go
// through on its repeat). A range job writes its file exactly when it says
// so; the file reads back whole, holds only numbers in the ranges and, when
// the scale answered for itself, what the scale holds there; the records the
// program keeps after the read are those too, whether or not the job
// succeeded. With every frame answered exactly as the scale answers it and
// no stop, the range job reads its ranges whole and writes its file whenever
// there is something to write. Every link of the target goes to the
// scripted scale.
#include "exchange/command_line/command_line_job.h"
#include "exchange/command_line/job_result_file.h"
#include "exchange/data_loader/data_file_loader.h"
#include "harness/job_scripted_scale.h"
#include "harness/memory_harness.h"
#include "harness/scratch_file.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/file_routines.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/log/log_sink.h"
#include "scale/models/model_traits.h"
#include "scale/session/scale_session.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

scale::ScaleModel modelOf(std::uint8_t mode)
{
    constexpr scale::ScaleModel kModels[] = {scale::ScaleModel::LP16, scale::ScaleModel::CL5000J,
                                             scale::ScaleModel::CL5000, scale::ScaleModel::CL3000};
    return (mode & 0x10) ? scale::ScaleModel::LP15 : kModels[mode & 3];
}

// One scale per model and repeat count, made when first used.
fuzz::JobScriptedScale& scaleFor(std::uint8_t mode)
{
    static std::map<std::pair<scale::ScaleModel, bool>, std::unique_ptr<fuzz::JobScriptedScale>> scales;
    const bool repeat = (mode & 8) != 0;
    auto& slot = scales[{modelOf(mode), repeat}];
    if (!slot) {
        // A short time-out: an answer that never comes waits it out.
        slot = std::make_unique<fuzz::JobScriptedScale>(modelOf(mode), 30, repeat ? 1 : 0);
    }
    return *slot;
}

std::filesystem::path jobFolder()
{
    return fuzz::runScratchFolder().path() / "job";
}

// Frames the scale may still take after the stop: the rest of the record in
// hand (an LP 1.5 dialogue is the longest, and it ends its attempt).
constexpr int kFramesAfterStop = 12;

// What the input's data file loads into a program of the same options, in
// memory: what the job will load. Its advertising lines go to the scale,
// which answers them for itself.
struct Preload {
    exchange::LoadResult result;
    scale::T_CAS_Array_Goods goods;
    scale::T_CAS_Array_Mess messages;
};

Preload preload(fuzz::JobScriptedScale& scale, const std::string& path, std::string_view bytes)
{
    fuzz::MemoryHarness h;
    h.countLogOnly();
    h.optionsSource.programOptions = scale.windows().optionsSource.programOptions;
    h.connectionSettings.connectionParams = scale.windows().connectionSettings.connectionParams;
    Preload out;
    scale.aside(h.ctx, [&] {
        out.result = exchange::LoadDataFileContents(h.ctx, path, bytes, exchange::kOpenFileLoad);
    });
    out.goods = h.ctx.Records.goods();
    out.messages = h.ctx.Records.messages();
    return out;
}

bool whole(const exchange::LoadResult& load)
{
    return load.status == exchange::LoadStatus::Loaded && load.rejectedLines == 0;
}

bool messagesKeptApart(scale::ScaleModel model)
{
    return scale::generationOf(model) != scale::ProtocolGeneration::CL5000J;
}

// An LP 1.5 scale has no delete command: a goods record that carries nothing
// in its frame empties its number.
bool emptiesLp15Number(const scale::GoodsRecord& g)
{
    const auto blank = [](const auto& line) { return line.str().find_first_not_of(' ') == std::string::npos; };
    return g.Code == 0 && g.Price == 0 && g.LifeDays == 0 && g.Tare == 0 && g.GroupCode == 0 &&
           g.MessageStr == 0 && blank(g.NameLine1) && blank(g.NameLine2);
}

bool goodsTaken(const scalesim::ScaleMemory& memory, std::int32_t plu)
{
    return std::ranges::find(memory.arrivals, scalesim::SimArrival{scalesim::SimArrival::Kind::Goods, plu}) !=
           memory.arrivals.end();
}

// Every goods item and message the store holds is in the scale's memory (of
// a number given twice, the last); an empty LP 1.5 record is not, once taken.
bool allArrived(const scalesim::ScaleMemory& memory, const Preload& file, scale::ScaleModel model)
{
    std::map<std::int32_t, const scale::GoodsRecord*> goods;
    for (const scale::GoodsRecord& g : file.goods)
        goods[g.PLU] = &g;
    for (const auto& [plu, g] : goods) {
        const auto found = memory.goods.find(plu);
        if (found == memory.goods.end()) {
            if (model == scale::ScaleModel::LP15 && emptiesLp15Number(*g) && goodsTaken(memory, plu))
                continue;
            return false;
        }
        if (found->second.price != g->Price || found->second.code != g->Code)
            return false;
    }
    if (messagesKeptApart(model))
        for (const scale::MessageRecord& m : file.messages)
            if (!memory.messages.contains(m.Number))
                return false;
    return true;
}

void runLoad(fuzz::JobScriptedScale& scale, scale::ScaleModel model, std::string_view data)
{
    auto& ctx = scale.ctx();
    const std::string file = (jobFolder() / "load.txt").string();
    const Preload loaded = preload(scale, file, data);
    // A file's connection lines would send its goods elsewhere, or open any
    // device as a serial port: the loader's targets take those.
    if (loaded.result.linkParams.present)
        return;
    fuzz::putScratchFile(file, data);
    const std::string resultPath = (jobFolder() / "CAS_Result.txt").string();
    std::filesystem::remove(resultPath);

    const exchange::LoadJobEnd end = exchange::runLoadJob(ctx, file, {});

    const auto written = platform::readFile(resultPath);
    if (!written)
        std::abort();
    const std::string text = platform::fromCp1251(*written);
    const int code = static_cast<int>(end.result.code);
    if (!text.starts_with(std::to_string(code) + " // ошибка\r\n\"") || !text.ends_with("\" // описание\r\n"))
        std::abort();
    const bool stoppedUpload = scale.stopRaised() && scale.stopInTransfer();
    if (stoppedUpload != (end.result.code == exchange::JobResultCode::Stopped))
        std::abort();
    if (stoppedUpload &&
        (end.result.text != "прервано пользователем" || scale.framesSinceStop() > kFramesAfterStop))
        std::abort();
    if (end.result.code != exchange::JobResultCode::Done &&
        end.result.code != exchange::JobResultCode::TransferError && !stoppedUpload)
        std::abort();
    // A scripted answer the protocol takes for a yes (a CL5000J frame that
    // holds together and is no refusal) is the scale's word, whatever its
    // memory: the memory judges only runs the scale answered for itself.
    const scalesim::ScaleMemory& memory = scale.memory();
    const bool strayed = scale.strayed();
    const bool arrived = allArrived(memory, loaded, model);
    if (end.result.code == exchange::JobResultCode::Done && !(whole(loaded.result) && (strayed || arrived)))
        std::abort();
    // A stop ends the job as stopped even when the record in hand, the last,
    // went through on the repeat the stop could not hold back.
    if (end.result.code != exchange::JobResultCode::Done && !stoppedUpload && whole(loaded.result) && arrived &&
        !strayed && memory.arrivals.size() ==
            loaded.goods.size() + (messagesKeptApart(model) ? loaded.messages.size() : 0))
        std::abort();
}

bool within(std::int32_t n, std::int32_t from, std::int32_t to)
{
    return from <= n && n <= to;
}

// The scale holds what the program writes there of the data file's records
// in the job's ranges, one by one, each as far as the scale's fields carry
// it, none the program refused.
void fill(fuzz::JobScriptedScale& scale, const Preload& file, const exchange::T_Param& job)
{
    scale::ScaleSession session(scale.ctx());
    for (const scale::GoodsRecord& g : file.goods) {
        if (!job.GoodsValid || !within(g.PLU, job.GoodsFrom, job.GoodsTo))
            continue;
        scale::GoodsRecord written;
        scale::CmdWritePLU(session, scale::WriteMode::ScaleAndMemory, g, written);
    }
    for (const scale::MessageRecord& m : file.messages) {
        if (!job.MessagesValid || !within(m.Number, job.MessagesFrom, job.MessagesTo))
            continue;
        scale::MessageCmdRecord message;
        message.Message = m;
        scale::MessageCmdRecord written;
        scale::CmdWriteMessage(session, scale::WriteMode::ScaleAndMemory, message, written);
    }
}

void runRange(fuzz::JobScriptedScale& scale, scale::ScaleModel model, std::string_view& data,
              fuzz::FrameReplies script, bool stop)
{
    if (data.size() < 4)
        return;
    exchange::T_Param job;
    job.Active = 1;
    job.Mode = exchange::JobMode::Range;
    const auto byteAt = [&](std::size_t i) {
        return static_cast<std::int32_t>(static_cast<std::uint8_t>(data[i]));
    };
    job.GoodsFrom = byteAt(0);
    job.GoodsTo = byteAt(1);
    job.MessagesFrom = byteAt(2);
    job.MessagesTo = byteAt(3);
    data.remove_prefix(4);
    job.GoodsValid = 0 < job.GoodsFrom && job.GoodsFrom < job.GoodsTo;
    job.MessagesValid = 0 < job.MessagesFrom && job.MessagesFrom < job.MessagesTo;
    if (!job.GoodsValid && !job.MessagesValid)
        return;
    job.FileName = (jobFolder() / "out.txt").string();
    std::filesystem::remove(job.FileName);

    fill(scale, preload(scale, (jobFolder() / "scale.txt").string(), data), job);
    const scalesim::ScaleMemory memory = scale.memory();
    scale.startScript(std::move(script));
    scale.stopInFirstWait(stop);

    auto& ctx = scale.ctx();
    const bool written = exchange::runRangeJob(ctx, job, {});
    if (written != std::filesystem::exists(job.FileName))
        std::abort();
    const bool strayed = scale.strayed();
    std::size_t goodsThere = 0;
    if (job.GoodsValid)
        for (const auto& [plu, g] : memory.goods)
            goodsThere += within(plu, job.GoodsFrom, job.GoodsTo);
    // Goods only of the ranges and, when the scale answered for itself, as
    // the scale holds them; all of them when the set is said to be whole.
    const auto checkGoods = [&](const scale::T_CAS_Array_Goods& goods, bool said) {
        for (const scale::GoodsRecord& g : goods) {
            if (!job.GoodsValid || !within(g.PLU, job.GoodsFrom, job.GoodsTo))
                std::abort();
            if (strayed)
                continue;
            const auto found = memory.goods.find(g.PLU);
            if (found == memory.goods.end() || found->second.price != g.Price || found->second.code != g.Code)
                std::abort();
        }
        if (said && !strayed && goods.size() != goodsThere)
            std::abort();
    };
    // Every frame answered exactly as the scale answers it, and no stop: the
    // job has no reason to fail, so each range is read whole, and the file
    // is written whenever it has something to hold (a file of both ranges is
    // written even empty). A read that refuses a genuine reply fails here,
    // whether or not goods came before it. The one failure the scale's
    // answers leave: an LP 1.5 scale has no message read, so a job that asks
    // for its messages is not written.
    const bool ownAnswers = !scale.departed() && !scale.stopRaised();
    const bool messagesUnreadable = job.MessagesValid && model == scale::ScaleModel::LP15;
    if (ownAnswers) {
        if ((job.GoodsValid && ctx.Records.goods().Result.Error != 0) ||
            (job.MessagesValid && !messagesUnreadable && ctx.Records.messages().Result.Error != 0))
            std::abort();
        if (!written && !messagesUnreadable && (!ctx.Records.goods().empty() || !ctx.Records.messages().empty()))
            std::abort();
    }
    checkGoods(ctx.Records.goods(), written || ownAnswers);
    if (!written)
        return;

    const auto bytes = platform::readFile(job.FileName);
    if (!bytes)
        std::abort();
    const Preload back = preload(scale, job.FileName, *bytes);
    if (!whole(back.result))
        std::abort();
    checkGoods(back.goods, true);
    for (const auto* messages : {&back.messages, &ctx.Records.messages()})
        for (const scale::MessageRecord& m : *messages)
            if (!job.MessagesValid || !within(m.Number, job.MessagesFrom, job.MessagesTo))
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::runScratchFolder();
    std::filesystem::create_directories(jobFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto [mode, script] = fuzz::takeModeAndReplies(input);

    fuzz::JobScriptedScale& scale = scaleFor(mode);
    scale.stopInFirstWait(false);
    if (mode & 4) {
        scale.reset({});
        runRange(scale, modelOf(mode), input, std::move(script), (mode & 32) != 0);
    } else {
        scale.reset(std::move(script));
        scale.stopInFirstWait((mode & 32) != 0);
        runLoad(scale, modelOf(mode), input);
    }
    return 0;
}
