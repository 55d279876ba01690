#pragma once

#include "scale/protocol/goods_protocol.h"

namespace vendrok::scale {

// CL5000 goods: text frames under the connection's department; a read may
// look through every department, and a delete may take every PLU at once.
class Cl5000Goods final : public GoodsProtocol {
public:
    Cl5000Goods();
    void buildWrite(ScaleSession& session, GoodsWriteFrames& frames) const override;
    std::string write(ScaleSession& session, GoodsWriteFrames& frames, CmdResult& status) const override;
    void read(ScaleSession& session, std::int32_t plu, bool allDepartments,
              GoodsRecord& result) const override;
    bool remove(ScaleSession& session, std::int32_t plu) const override;
};

} // namespace vendrok::scale
