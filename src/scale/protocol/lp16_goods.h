#pragma once

#include "scale/protocol/goods_protocol.h"

namespace vendrok::scale {

// LP 1.6(II) goods: one frame each for write, read, delete and the clearing
// of a PLU's totals, acknowledged by 0xAA and refused by 0xEE.
class Lp16Goods final : public GoodsProtocol {
public:
    Lp16Goods();
    void buildWrite(ScaleSession& session, GoodsWriteFrames& frames) const override;
    std::string write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status) const override;
    void read(ScaleSession& session, std::int32_t plu, bool allDepartments,
              GoodsRecord& result) const override;
    void readLeavingDecoding(ScaleSession& session, std::int32_t plu, bool allDepartments,
                             GoodsRecord& result, GoodsDecodingLeft& left) const override;
    bool remove(ScaleSession& session, std::int32_t plu) const override;
    bool clearTotals(ScaleSession& session, std::int32_t plu) const override;
};

} // namespace vendrok::scale
