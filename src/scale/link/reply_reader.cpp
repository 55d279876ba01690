/*
 * Gathers reply bytes until the framing's evaluate, the size limit or giveUp ends the read.
 */
#include "scale/link/reply_reader.h"

namespace vendrok::scale {

void ReplyReader::finish(bool ok)
{
    state_ = State::Done;
    ok_ = ok;
}

void ReplyReader::giveUp()
{
    // A reply already complete keeps its result.
    if (state_ == State::NeedMore)
        finish(false);
}

ReplyReader::State ReplyReader::add(std::string_view bytes)
{
    if (state_ == State::Done)
        return state_;
    // The swap leaves the smaller buffer with the lender, and clearing room_ makes the loan good
    // for one move.
    if (room_ && reply_.size() + bytes.size() > reply_.capacity() && room_->capacity() > reply_.capacity()) {
        room_->assign(reply_);
        reply_.swap(*room_);
        room_ = nullptr;
    }
    reply_.append(bytes);
    if (reply_.size() > kMaxReplyBytes) {
        finish(false);
        return state_;
    }
    evaluate();
    return state_;
}

} // namespace vendrok::scale
