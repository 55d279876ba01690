/*
 * Brings the messages of a loaded file into the scale's database by setting upload and delete
 * marks for a later transfer. An empty database takes over the file's whole set; otherwise each
 * file message is looked up by number and is then added, left as it is with a fresh date,
 * overwritten or marked for deletion. On the CL5000J family, the file's goods that print an added
 * or changed message are put into the store again with upload marks. One time value, read at the
 * start, dates all these marks. MarkOldGoods runs last on either path, so it meets the new dates.
 */
#include "exchange/server_merge/messages_merge.h"

#include "exchange/data_loader/data_file_load.h"
#include "exchange/server/server_texts.h"
#include "exchange/server_merge/goods_ageing.h"
#include "exchange/server_merge/server_marks.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/message_lines.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_text.h"
#include "scale/store/record_store.h"

#include <unordered_map>
#include <vector>

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogNote;
using scale::LogSuccess;

std::string numberAndText(const scale::MessageRecord& message)
{
    return std::to_string(message.Number) + "; Текст: " + scale::MessageText(message, false) + ";";
}

// Memory keeps no message without text in the lines the model holds.
void store(DataFileLoad& load, const scale::MessageRecord& message)
{
    // This is the model that mergeOne also hands to messageIsEmpty, so both judge a message by the
    // same model.
    load.ctx.Records.keepMessage(message, load.connection.effectiveModel());
}

// The CL5000J family sends a message inside every goods record that prints
// it, so the file's goods of a merged message go to the scale again. The
// database's other goods of that message are left as they are.
class GoodsOfMessage {
public:
    explicit GoodsOfMessage(DataFileLoad& load)
        : load_(load), active_(load.connection.generation() == scale::ProtocolGeneration::CL5000J)
    {
    }

    void RemarkGoodsOfMessage(std::int32_t number, platform::DateTime now)
    {
        // On other generations the calls cost nothing, so mergeOne can make them without asking
        // for the model.
        if (!active_)
            return;
        if (!indexed_) {
            // One pass over the file's goods, not one per message.
            for (std::size_t i = 0; i < load_.goods.size(); ++i)
                byMessage_[load_.goods[i].MessageStr].push_back(i);
            indexed_ = true;
        }
        const auto found = byMessage_.find(number);
        if (found == byMessage_.end())
            return;
        for (const std::size_t i : found->second) {
            // The marks go on a copy: the store gets the file's version of the record, and the
            // load's own goods stay unmarked.
            scale::GoodsRecord record = load_.goods[i];
            markForUpload(record, now);
            load_.ctx.Records.putGoods(record);
        }
    }

private:
    DataFileLoad& load_;
    const bool active_;
    bool indexed_ = false;
    // Positions in load_.goods by message number. They hold as long as that set is not reordered
    // or resized after the first lookup.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> byMessage_;
};

void createDatabase(DataFileLoad& load, platform::DateTime now)
{
    load.log(LogCommand, std::string(kServerPrefix) + "БД весов пуста, создаем ее заново.");
    // Marking a copy leaves the file's own set untouched, and the store receives the finished set
    // in one move.
    scale::T_CAS_Array_Mess created = load.messages;
    for (std::size_t i = 0; i < created.size(); ++i) {
        created.update(i, [&](scale::MessageRecord& m) { markForUpload(m, now); });
        load.log(LogNote,
                 std::string(kMergePrefix) + "Введено новое Сообщение, №: " + numberAndText(created[i]),
                 true);
    }
    load.ctx.Records.messagesToChange() = std::move(created);
}

void mergeOne(DataFileLoad& load, const scale::MessageRecord& fromFile, GoodsOfMessage& goods,
              platform::DateTime now)
{
    auto& ctx = load.ctx;
    auto& database = ctx.Records.messagesToChange();
    scale::MessageRecord message = fromFile;
    const long found = scale::FindMessageByNumber(database, fromFile.Number);
    // A negative position means that the number is not in the database. It must be ruled out
    // before the cast below, which would turn -1 into a huge index.
    if (found < 0) {
        markForUpload(message, now);
        store(load, message);
        load.log(LogNote, std::string(kMergePrefix) + "Введено новое сообщение №: " + numberAndText(fromFile),
                 true);
        goods.RemarkGoodsOfMessage(fromFile.Number, now);
        return;
    }
    const auto at = static_cast<std::size_t>(found);
    const scale::MessageRecord& stored = database[at];
    const bool same = stored.S == fromFile.S;
    // With CB_AlwaysDownload set, an equal message goes on as if changed: the log calls it
    // changed, the loop below finds no differing line, and it is still marked for upload, or for
    // deletion when it is empty.
    if (same && !load.options.CB_AlwaysDownload) {
        load.log(LogSuccess,
                 std::string(kMergePrefix) + "Без изменений сообщение №: " + numberAndText(fromFile), true);
        // Brought again: as with goods, its age starts anew and a delete
        // mark goes.
        if (stored.SS_Delete != 0) {
            scale::MessageRecord kept = stored;
            markForUpload(kept, now);
            store(load, kept);
        } else {
            // SS_Updated keeps its value: an upload still due stays due, and a message with none
            // due is not sent again just because the file repeats it.
            database.update(at, [&](scale::MessageRecord& m) { m.SS_DateUpdate = now; });
        }
        return;
    }
    load.log(LogCommand, std::string(kMergePrefix) + "Изменено сообщение №: " + numberAndText(fromFile),
             true);
    for (std::size_t n = 0; n < scale::kMessageLines; ++n) {
        if (stored.S[n] != fromFile.S[n])
            load.log(LogNote,
                     " - различие в строке " + std::to_string(n + 1) + ": старое: " + stored.S[n].str() +
                         "; новое: " + fromFile.S[n].str() + ";",
                     true);
    }
    if (scale::messageIsEmpty(fromFile, load.connection.effectiveModel())) {
        // No text left: the message goes from the scale too, not only from
        // the database (the transfer deletes it and then drops it).
        database.update(at, [&](scale::MessageRecord& m) {
            // Clearing the upload mark keeps the record from being due for writing and for
            // deletion at once. The old text stays in the record, as only marks change here.
            m.SS_Updated = 0;
            m.SS_Delete = 1;
            m.SS_DateUpdate = now;
        });
        load.log(LogSuccess,
                 std::string(kServerPrefix) + "сообщение № " + std::to_string(fromFile.Number) +
                     " помечено на удаление.",
                 true);
    } else {
        markForUpload(message, now);
        store(load, message);
    }
    // Reached after a deletion as well as after a change, since a goods record carries the
    // message's text inside it and has to be sent again in both cases.
    goods.RemarkGoodsOfMessage(fromFile.Number, now);
}

} // namespace

void mergeMessagesIntoDatabase(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    const platform::DateTime now = scale::NowValue(ctx.clock);
    if (ctx.Records.messages().empty()) {
        createDatabase(load, now);
    } else {
        // The batch spans the whole merge loop and ends with this block, before MarkOldGoods runs.
        scale::RecordStore::Batch batch(ctx.Records);
        load.log(LogCommand, std::string(kServerPrefix) + "поиск изменений данных по сообщениям в БД весов.");
        // Shared by all messages of the loop, so that the goods are indexed at most once.
        GoodsOfMessage goods(load);
        for (const auto& message : load.messages)
            mergeOne(load, message, goods, now);
    }
    MarkOldGoods(ctx, load.options, now);
}

} // namespace vendrok::exchange
