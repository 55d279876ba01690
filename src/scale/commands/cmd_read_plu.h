#pragma once

#include "scale/commands/write_mode.h"
#include "scale/protocol/goods_protocol.h"

#include <cstdint>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;
struct GoodsRecord;

// Reads one goods record from the scale into result (cleared first): Error 0
// on success; on failure Error 1 and Msg says why, "Ошибка, нет данных!"
// exactly when the scale has no goods under the number. In the memory-only
// write mode it answers from the goods set, without the link or the busy state.
//
// A CL5000J-family reply also carries the goods item's message, which is
// stored in the message set; a reply without message text leaves the set as
// it is. allDepartments: on a CL5000, a PLU missing from the connection's
// department is looked for in the other departments (1 to 99) too; the other
// generations have no departments to widen to.
void CmdReadPLU(ScaleSession& session, WriteMode mode, std::int32_t plu, GoodsRecord& result);
void CmdReadPLU(ScaleSession& session, WriteMode mode, std::int32_t plu, bool allDepartments,
                GoodsRecord& result);

// The same read, always from the scale whatever the write mode: the range
// read and the status command read the scale even while changes go to memory
// only.
void readPluFromScale(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result);
// The same, the part of the decoding the generation may leave in left (see
// GoodsProtocol::readLeavingDecoding) still to run on result.
void readPluFromScale(ScaleSession& session, std::int32_t plu, bool allDepartments, GoodsRecord& result,
                      GoodsDecodingLeft& left);

} // namespace vendrok::scale
