#pragma once

#include "platform/code_page.h"
#include "scale/models/scale_model.h"

#include <cstddef>

namespace vendrok::scale {

// How the message named by a goods record travels inside a CL5000J-family goods
// record.
enum class GoodsMessageLayout : std::uint8_t {
    None,   // the generation sends messages on their own
    Padded, // CL5000J: zero-padded to a fixed size
    Capped, // CL5000JR: cut, with a terminating zero
    Split,  // CL3000: a second frame carries what the first cannot
};

// What tells the models apart on the wire; one row per model.
struct ModelTraits {
    ScaleModel model;
    ProtocolGeneration generation;
    platform::CodePage codePage; // texts on the wire
    int nameLineWidth;           // LP name lines; 0: the connection's characters per line
    int logoNameLineWidth;       // LP name lines beside a label logo
    GoodsMessageLayout messageLayout;
    std::size_t goodsMessageLines; // message lines sent inside a goods record
    std::size_t goodsMessageBytes; // message text bytes that fit in the (first) goods frame
};

inline constexpr ModelTraits kModelTraits[] = {
    {ScaleModel::LP15, ProtocolGeneration::LP15, platform::CodePage::Oem866, 28, 24, GoodsMessageLayout::None,
     0, 0},
    {ScaleModel::LP16, ProtocolGeneration::LP16, platform::CodePage::Oem866, 28, 24, GoodsMessageLayout::None,
     0, 0},
    {ScaleModel::CL5000, ProtocolGeneration::CL5000, platform::CodePage::Windows1251, 0, 0,
     GoodsMessageLayout::None, 0, 0},
    {ScaleModel::CL5000J, ProtocolGeneration::CL5000J, platform::CodePage::Windows1251, 0, 0,
     GoodsMessageLayout::Padded, 8, 300},
    {ScaleModel::CL5000JR, ProtocolGeneration::CL5000J, platform::CodePage::Windows1251, 0, 0,
     GoodsMessageLayout::Capped, 8, 256},
    {ScaleModel::CL3000, ProtocolGeneration::CL5000J, platform::CodePage::Windows1251, 0, 0,
     GoodsMessageLayout::Split, 19, 450},
};

constexpr const ModelTraits& traitsOf(ScaleModel model)
{
    for (const auto& t : kModelTraits)
        if (t.model == model)
            return t;
    return kModelTraits[1];
}

constexpr platform::CodePage scaleCodePage(ScaleModel model)
{
    return traitsOf(model).codePage;
}

// The record's name lines hold at most this many characters.
inline constexpr int kMaxNameLineChars = 40;

// Width W of the scale's name lines: fixed on the LP models (narrower beside a
// label logo), the connection's characters per line on the CL models.
constexpr int nameLineWidth(ScaleModel model, bool hasLabel, int charsPerLine)
{
    const ModelTraits& t = traitsOf(model);
    if (t.nameLineWidth == 0)
        return charsPerLine;
    return hasLabel ? t.logoNameLineWidth : t.nameLineWidth;
}

} // namespace vendrok::scale
