#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vendrok::scale {

class ScaleSession;
struct CmdResult;
struct GoodsRecord;
struct GoodsWriteFrames;

// What a read left of its record's decoding: the part that cannot fail,
// run later on the record the read gave.
using GoodsDecodingLeft = std::function<void(GoodsRecord&)>;

// How a generation runs a delete over a range of PLU numbers.
struct RangeDeleteRules {
    // Each number goes straight through the link, without the one-PLU
    // delete's own lines.
    bool direct = false;
    // The progress moves after each number, and events are pumped unless the
    // options forbid it; otherwise the progress moves before each number.
    bool progressAfter = false;
    // A failed number ends the range with the one-PLU delete's own text;
    // otherwise with "no answer".
    bool ownFailureText = false;
    // The range fails when the link's last exchange did, though every number
    // went through.
    bool needsLastExchange = false;
};

// What a generation's goods commands take, beside their frames.
struct GoodsRules {
    // The delete's command line names the department.
    bool deleteNamesDepartment = false;
    // No delete frame: a delete writes an empty record under the number, as
    // a write command of its own.
    bool deletesByEmptyWrite = false;
    RangeDeleteRules rangeDelete;
    // The scale keeps per-PLU totals the program can clear.
    bool keepsTotals = false;
};

// What sets one generation apart in the goods commands: the frames of a
// write, how a write, a read and a delete go on the wire, and its rules.
// Without state but its rules, like the protocol that owns it.
class GoodsProtocol {
public:
    virtual ~GoodsProtocol() = default;

    const GoodsRules& rules() const { return rules_; }

    // Builds the bytes and frames of frames.copy (already the record as the
    // model takes it); a record that does not fit leaves the error in them.
    virtual void buildWrite(ScaleSession& session, GoodsWriteFrames& frames) const = 0;
    // Writes the built record on the open link, with its command line; empty
    // on success, else the failure text. The LP 1.5 dialogue restarts status
    // with each attempt.
    virtual std::string write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status) const = 0;
    // Reads plu on the open link into result, with its command line, the
    // result's head saying how it went. allDepartments: look in every
    // department where the generation has departments to look in.
    virtual void read(ScaleSession& session, std::int32_t plu, bool allDepartments,
                      GoodsRecord& result) const = 0;
    // The same read, but the generation may leave the part of the decoding
    // that cannot fail in left, for the caller to run on result before it
    // uses the record: a range read runs it while the scale answers the
    // next request. Left empty where the record comes whole.
    virtual void readLeavingDecoding(ScaleSession& session, std::int32_t plu, bool allDepartments,
                                     GoodsRecord& result, GoodsDecodingLeft& left) const
    {
        left = nullptr;
        read(session, plu, allDepartments, result);
    }
    // Deletes plu (kAllNumbers: every PLU) on the open link; whether the
    // scale confirmed it. Never asked where deletesByEmptyWrite.
    virtual bool remove(ScaleSession&, std::int32_t) const { return false; }
    // Clears the totals of plu on the open link; whether the scale confirmed
    // it. Never asked where the scale keeps none.
    virtual bool clearTotals(ScaleSession&, std::int32_t) const { return false; }

protected:
    explicit GoodsProtocol(const GoodsRules& rules) : rules_(rules) {}

private:
    GoodsRules rules_;
};

} // namespace vendrok::scale
