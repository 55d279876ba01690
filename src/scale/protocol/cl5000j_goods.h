#pragma once

#include "scale/protocol/goods_protocol.h"

namespace vendrok::scale {

// CL5000J-family goods: binary frames that carry the goods item's message
// (the CL3000 a longer one in a second frame); a read stores that message.
class Cl5000jGoods final : public GoodsProtocol {
public:
    Cl5000jGoods();
    void buildWrite(ScaleSession& session, GoodsWriteFrames& frames) const override;
    std::string write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status) const override;
    void read(ScaleSession& session, std::int32_t plu, bool allDepartments,
              GoodsRecord& result) const override;
    bool remove(ScaleSession& session, std::int32_t plu) const override;
};

} // namespace vendrok::scale
