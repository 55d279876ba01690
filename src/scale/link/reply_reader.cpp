#include "scale/link/reply_reader.h"

namespace vendrok::scale {

void ReplyReader::finish(bool ok)
{
    state_ = State::Done;
    ok_ = ok;
}

void ReplyReader::giveUp()
{
    if (state_ == State::NeedMore)
        finish(false);
}

ReplyReader::State ReplyReader::add(std::string_view bytes)
{
    if (state_ == State::Done)
        return state_;
    reply_.append(bytes);
    if (reply_.size() > kMaxReplyBytes) {
        finish(false);
        return state_;
    }
    evaluate();
    return state_;
}

} // namespace vendrok::scale
