#pragma once

#include "scale/commands/write_mode.h"
#include "scale/records/hot_keys_record.h"

#include <array>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;

// Reads the 54 hot keys of an LP 1.6(II) scale, key by key, with the progress
// gauge: each key's PLU and, for a key with goods, that goods item's name as
// the one-PLU read gives it (its error text when the read fails; the read
// follows the write mode). The hot-key window is repainted after each key
// while it shows. The keys read before a failure or a stop stay in result.
// Other generations are refused after the link opened.
void CmdReadHotKeys(ScaleSession& session, WriteMode mode, HotKeysRecord& result);

// Writes the PLUs of the 54 keys (a PLU of 0 or less as 0, no goods), key by
// key, with the progress gauge; the names are not sent. It stops at the first
// key the scale does not take. result carries only the status. Other
// generations are refused before the link opens.
void CmdWriteHotKeys(ScaleSession& session, const std::array<HotKeyEntry, kHotKeyCount>& keys,
                     HotKeysRecord& result);

} // namespace vendrok::scale
