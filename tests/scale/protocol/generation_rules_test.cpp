// What each generation's protocol object tells the commands that differ
// between generations; the commands take these answers instead of looking at
// the generation themselves.

#include "scale/protocol/goods_protocol.h"
#include "scale/protocol/message_protocol.h"
#include "scale/protocol/scale_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vendrok::scale::protocolFor;
using vendrok::scale::ProtocolGeneration;
using vendrok::scale::ScaleProtocol;
using Shown = ScaleProtocol::SelectedGoods;

struct Rules {
    const char* name;
    ProtocolGeneration generation;
    // goods
    bool deleteNamesDepartment;
    bool deletesByEmptyWrite;
    bool rangeDirect;
    bool rangeProgressAfter;
    bool rangeOwnFailureText;
    bool rangeNeedsLastExchange;
    bool keepsTotals;
    // messages
    bool keptInProgram;
    bool messagesReadable;
    bool messagesDeletable;
    unsigned messageReadLen;
    // the rest
    Shown statusGoods;
    bool storesShopName;
    bool takesLp16OnlyCommands;
};

class GenerationRules : public testing::TestWithParam<Rules> {};

TEST_P(GenerationRules, AnswerAsTheGenerationWorks)
{
    const Rules& r = GetParam();
    const ScaleProtocol& protocol = protocolFor(r.generation);
    EXPECT_EQ(protocol.generation(), r.generation);

    const auto& goods = protocol.goods();
    EXPECT_EQ(goods.rules().deleteNamesDepartment, r.deleteNamesDepartment);
    EXPECT_EQ(goods.rules().deletesByEmptyWrite, r.deletesByEmptyWrite);
    const auto range = goods.rules().rangeDelete;
    EXPECT_EQ(range.direct, r.rangeDirect);
    EXPECT_EQ(range.progressAfter, r.rangeProgressAfter);
    EXPECT_EQ(range.ownFailureText, r.rangeOwnFailureText);
    EXPECT_EQ(range.needsLastExchange, r.rangeNeedsLastExchange);
    EXPECT_EQ(goods.rules().keepsTotals, r.keepsTotals);

    const auto& messages = protocol.messages();
    EXPECT_EQ(messages.rules().keptInProgram, r.keptInProgram);
    if (!r.keptInProgram) {
        EXPECT_EQ(messages.rules().readable, r.messagesReadable);
        EXPECT_EQ(messages.rules().deletable, r.messagesDeletable);
        if (r.messagesReadable) {
            EXPECT_EQ(messages.rules().readLen, r.messageReadLen);
        }
    }

    EXPECT_EQ(protocol.statusGoods(), r.statusGoods);
    EXPECT_EQ(protocol.storesShopName(), r.storesShopName);
    EXPECT_EQ(protocol.takesCommand(true), r.takesLp16OnlyCommands);
}

INSTANTIATE_TEST_SUITE_P(Generations, GenerationRules,
                         testing::Values(
                             // LP 1.5: no delete frame, no message read or delete, no status name.
                             Rules{"Lp15", ProtocolGeneration::LP15, false, true, false, true, false, true,
                                   false, false, false, false, 0, Shown::NotSupported, false, false},
                             // LP 1.6(II): range deletes straight through the link; 8 lines of
                             // 50 bytes in a message read; totals; hot keys and ad lines.
                             Rules{"Lp16", ProtocolGeneration::LP16, false, false, true, true, false, false,
                                   true, false, true, true, 400, Shown::Name, false, true},
                             Rules{"Cl5000", ProtocolGeneration::CL5000, true, false, false, false, true,
                                   false, false, false, true, true, 1, Shown::Nothing, false, false},
                             // CL5000J family: messages in the program, the shop name stored.
                             Rules{"Cl5000j", ProtocolGeneration::CL5000J, false, false, false, false, true,
                                   false, false, true, false, false, 0, Shown::NameAndLine2, true, false}),
                         [](const testing::TestParamInfo<Rules>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
