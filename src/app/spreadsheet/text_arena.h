#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace vendrok::app {

// Keeps the texts of a sheet's cells in large blocks, so a million cells cost
// a million small slices instead of a million allocations. A text stays put
// until the arena goes; a replaced cell value simply leaves its old text
// behind.
class TextArena {
public:
    std::string_view store(std::string_view text);
    // Lets go of every text; the open block is kept for the next ones.
    void clear();

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = kBlockSize;
    bool lastIsOpenBlock_ = false;
};

} // namespace vendrok::app
