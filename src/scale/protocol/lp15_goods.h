#pragma once

#include "scale/protocol/goods_protocol.h"

namespace vendrok::scale {

// LP 1.5 goods: dialogues of opcode, number and record, each step answered,
// repeated as a whole; no delete frame, so a delete writes an empty record.
class Lp15Goods final : public GoodsProtocol {
public:
    Lp15Goods();
    void buildWrite(ScaleSession& session, GoodsWriteFrames& frames) const override;
    std::string write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status) const override;
    void read(ScaleSession& session, std::int32_t plu, bool allDepartments,
              GoodsRecord& result) const override;
};

} // namespace vendrok::scale
