/*
 * Gives equal styles and equal patches one id each, which is their index in a vector, with a hash
 * map leading back from value to id. Entries are only added, so an id stays valid as long as the
 * table.
 */
#include "app/spreadsheet/style_table.h"

namespace vendrok::app {

StyleTable::StyleTable()
{
    // The first style gets id 0, which is what kDefault relies on.
    intern(CellStyle{});
}

StyleId StyleTable::intern(const CellStyle& style)
{
    const auto found = styleIds_.find(style);
    if (found != styleIds_.end())
        return found->second;
    const auto id = static_cast<StyleId>(styles_.size());
    styles_.push_back(style);
    styleIds_.emplace(style, id);
    return id;
}

PatchId StyleTable::internPatch(const StylePatch& patch)
{
    const auto found = patchIds_.find(patch);
    if (found != patchIds_.end())
        return found->second;
    const auto id = static_cast<PatchId>(patches_.size());
    patches_.push_back(patch);
    patchIds_.emplace(patch, id);
    return id;
}

StyleId StyleTable::apply(StyleId style, PatchId patch)
{
    // Style in the upper half, patch in the lower: style 2 with patch 3 gives 0x0000000200000003.
    const std::uint64_t key = (static_cast<std::uint64_t>(style) << 32) | patch;
    const auto found = applied_.find(key);
    if (found != applied_.end())
        return found->second;
    // Works on a copy, since other cells share the stored style.
    CellStyle changed = styles_[style];
    patches_[patch].applyTo(changed);
    const StyleId id = intern(changed);
    applied_.emplace(key, id);
    return id;
}

} // namespace vendrok::app
