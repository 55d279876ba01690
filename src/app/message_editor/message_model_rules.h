#pragma once

#include "scale/models/scale_model.h"

namespace vendrok::app {

// The message editor's limits for one scale model: characters per displayed
// line, the line cap, and what the memo may hold in all (a line break counts
// two characters, as the scales' own editors count it).
struct MessageModelRules {
    int columns = 50;
    int lines = 8;
    int maxLength = 416;
};

constexpr MessageModelRules messageModelRules(scale::ScaleModel model)
{
    switch (model) {
    case scale::ScaleModel::CL5000:
        return {54, 8, 448};
    case scale::ScaleModel::CL3000:
        return {54, 19, 1070};
    default:
        return {50, 8, 416};
    }
}

} // namespace vendrok::app
