#pragma once

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

// "П&еренумеровать номера PLU": after asking, gives the goods in memory the
// PLUs 1, 2, 3 ... in the order they are held, with progress and the stop
// button; a stop leaves the goods not reached yet as they were. Only memory
// changes; nothing is sent to the scale. True when the goods were renumbered
// (in whole or up to a stop), so the caller shows the goods table.
bool renumberGoods(scale::ScaleContext& ctx);

} // namespace vendrok::app
