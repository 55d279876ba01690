#pragma once

#include "app/spreadsheet/cell_style.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vendrok::app {

using StyleId = std::uint32_t;
using PatchId = std::uint32_t;

// The distinct styles of a workbook, each held once; id 0 is the untouched
// cell. Changing the style of a cell gives a new id; a table of changes
// already worked out keeps formatting a million cells cheap.
class StyleTable {
public:
    StyleTable();

    static constexpr StyleId kDefault = 0;

    StyleId intern(const CellStyle& style);
    PatchId internPatch(const StylePatch& patch);
    // The style a cell has after the patch.
    StyleId apply(StyleId style, PatchId patch);

    const CellStyle& style(StyleId id) const { return styles_[id]; }
    std::size_t size() const { return styles_.size(); }

private:
    struct StyleHash {
        std::size_t operator()(const CellStyle& s) const { return hashOf(s); }
    };
    struct PatchHash {
        std::size_t operator()(const StylePatch& p) const { return hashOf(p); }
    };

    std::vector<CellStyle> styles_;
    std::unordered_map<CellStyle, StyleId, StyleHash> styleIds_;
    std::vector<StylePatch> patches_;
    std::unordered_map<StylePatch, PatchId, PatchHash> patchIds_;
    std::unordered_map<std::uint64_t, StyleId> applied_;
};

} // namespace vendrok::app
