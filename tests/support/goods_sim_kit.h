#pragma once

#include "support/sim_fixture.h"

#include "scale/models/scale_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::test::kit {

// Helpers of the goods-command tests against the simulated scale: expected
// request frames built by hand (with the simulator's own frame builders, never
// the program's), texts in the scales' code pages, and names for
// parameterised cases.

using test::bytes;

// A text in OEM 866 (LP scales) or Windows-1251 (CL scales).
std::string oem(std::string_view utf8);
std::string cp1251(std::string_view utf8);

// A CL5000 data request: head, "L", the body length in four hex digits, ":",
// body, XOR byte.
std::string cl5000Frame(std::string_view head, std::string_view body);
// A CL5000J-family request with its length field as the data's length.
std::string cl5000jFrame(std::string_view letters, std::string_view data);

// The log lines a command writes, preceded by the lines of a serial open when
// the link was a port ("используем весы: ...", "открыт ...").
std::vector<std::string> withOpenLines(std::vector<std::string> lines, bool serial, const SimFixture& f);

std::string trimmed(std::string_view text);

// "LP15", "CL5000JR"...
std::string modelName(scale::ScaleModel model);

// A parameterised case's name from its `model` member.
template <class Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return modelName(info.param.model);
}

// A case of a window command in one of the operator's write modes.
struct ModelAndMode {
    scale::ScaleModel model;
    bool memoryOnly;
};
// "LP16_MemoryOnly", "CL5000_ScaleAndMemory"...
std::string modelAndModeName(const testing::TestParamInfo<ModelAndMode>& info);
// An LP and a CL generation, each in both modes: the editors' cases.
inline constexpr ModelAndMode kLp16AndCl5000InBothModes[] = {{scale::ScaleModel::LP16, false},
                                                              {scale::ScaleModel::LP16, true},
                                                              {scale::ScaleModel::CL5000, false},
                                                              {scale::ScaleModel::CL5000, true}};
// In program-memory mode not a frame, not even a connection, reached the
// scale; in the other mode the scale was reached.
void expectScaleReachedUnlessMemoryOnly(scalesim::Simulator& sim, bool memoryOnly);

// The goods the scale holds: each PLU with its price.
std::map<std::int32_t, std::int32_t> pricesOnScale(scalesim::Simulator& sim);

// The models, one of each, for suites that run over every one.
inline constexpr scale::ScaleModel kAllModels[] = {scale::ScaleModel::LP15,     scale::ScaleModel::LP16,
                                                   scale::ScaleModel::CL5000,   scale::ScaleModel::CL5000J,
                                                   scale::ScaleModel::CL5000JR, scale::ScaleModel::CL3000};

} // namespace vendrok::test::kit
