/*
 * Copies texts into blocks and hands back views of the copies. Short texts fill the open block,
 * which stays last in the list, while used_ counts its bytes taken; clear ends all views.
 */
#include "app/spreadsheet/text_arena.h"

#include <cstring>

namespace vendrok::app {

std::string_view TextArena::store(std::string_view text)
{
    if (text.empty())
        return {};
    if (text.size() > kBlockSize / 4) {
        // A long text gets a block of its own; the current block stays open.
        auto own = std::make_unique<char[]>(text.size());
        std::memcpy(own.get(), text.data(), text.size());
        const char* where = own.get();
        // Goes in before the last block, because short texts are still being added to that one.
        blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), std::move(own));
        return {where, text.size()};
    }
    // used_ starts at the full block size, so the first short text opens a block.
    if (used_ + text.size() > kBlockSize) {
        blocks_.push_back(std::make_unique<char[]>(kBlockSize));
        lastIsOpenBlock_ = true;
        used_ = 0;
    }
    char* where = blocks_.back().get() + used_;
    std::memcpy(where, text.data(), text.size());
    used_ += text.size();
    return {where, text.size()};
}

void TextArena::clear()
{
    if (!lastIsOpenBlock_) {
        blocks_.clear();
        used_ = kBlockSize;
        return;
    }
    auto open = std::move(blocks_.back());
    blocks_.clear();
    blocks_.push_back(std::move(open));
    used_ = 0;
}

} // namespace vendrok::app
