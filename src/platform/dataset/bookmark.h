#pragma once

#include <cstdint>

namespace vendrok::platform {

// A data set's handle on one record, taken with DataSet::bookmark() and given
// back to DataSet::gotoBookmark(). It carries the record's key and the
// generation of the data set's contents it was taken in: a data set that is
// closed or emptied starts a new generation, so an old bookmark can never
// name a record that was made later, even when the key is reused.
// A default-constructed bookmark is "none".
class Bookmark {
public:
    Bookmark() = default;
    Bookmark(std::uint64_t generation, std::int64_t key) : generation_(generation), key_(key) {}

    bool isNone() const { return generation_ == 0; }
    std::uint64_t generation() const { return generation_; }
    std::int64_t key() const { return key_; }

    friend bool operator==(const Bookmark&, const Bookmark&) = default;

private:
    std::uint64_t generation_ = 0;
    std::int64_t key_ = 0;
};

} // namespace vendrok::platform
