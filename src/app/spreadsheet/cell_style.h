#pragma once

#include "platform/ui/color.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vendrok::app {

// Line kinds of a cell edge, as the .xlsx format names them.
enum class BorderLine : std::uint8_t {
    None,
    Thin,
    Medium,
    Dashed,
    Dotted,
    Thick,
    Double,
    Hair,
    MediumDashed,
    DashDot,
    MediumDashDot,
    DashDotDot,
    MediumDashDotDot,
    SlantDashDot
};

enum class HorizontalAlign : std::uint8_t { General, Left, Center, Right };

enum class CellEdge : std::uint8_t { Top, Right, Left, Bottom };
inline constexpr std::size_t kEdgeCount = 4;

struct CellBorderEdge {
    BorderLine line = BorderLine::None;
    ui::Color color = ui::clBlack;
    bool operator==(const CellBorderEdge&) const = default;
};

struct CellFont {
    std::string name = "Arial";
    double size = 10;
    ui::Color color = ui::clWindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const CellFont&) const = default;
};

// Everything a cell looks like. Colours are kept as given (system colours
// included) and turned into RGB only when a file is written.
struct CellStyle {
    CellFont font;
    std::optional<ui::Color> fill; // none: no fill
    std::string numberFormat;      // empty: General
    HorizontalAlign align = HorizontalAlign::General;
    bool wrap = false;
    int rotation = 0;
    std::array<CellBorderEdge, kEdgeCount> edges{};
    bool operator==(const CellStyle&) const = default;
};

// A change to some of a style's parts; what it leaves unset stays.
struct StylePatch {
    std::optional<CellFont> font;
    std::optional<std::optional<ui::Color>> fill;
    std::optional<std::string> numberFormat;
    std::optional<HorizontalAlign> align;
    std::optional<bool> wrap;
    std::optional<int> rotation;
    std::array<std::optional<CellBorderEdge>, kEdgeCount> edges{};
    bool operator==(const StylePatch&) const = default;

    void applyTo(CellStyle& style) const;
};

std::size_t hashOf(const CellStyle& style);
std::size_t hashOf(const StylePatch& patch);

} // namespace vendrok::app
