#pragma once

#include "scale/models/scale_model.h"

#include <QString>

namespace vendrok::app {

// What the goods editor enables, shows and allows for one scale model: one
// row per model, read wherever the window depends on the model.
struct GoodsModelRules {
    bool cl = false;          // a CL model (goods type, fixed centring, no totals)
    int markerLineWidth = 28; // first-line limit when the line marker is typed (without a logo)
    int markerLogoWidth = 24; // the same beside a logo
    int sampleWidth = 282;    // the two sample lines, pixels
    int logoEntries = 3;      // "без логотипа", "РОСТЕСТ"[, "другой логотип"]
    bool logoEnabled = true;  // after a load
    bool logoTextEnabled = true;    // logo text and date field may be enabled at all
    bool deleteEnabled = true;      // "X"
    bool clearTotalsOnShow = true;  // "S=0" as the window shows
    bool clearTotalsOnLoad = false; // "S=0" after every load
    bool totalsEnabled = true;      // the totals group
    bool alignEnabled = true;       // the alignment list (CL: fixed at centred)
    QString dateRefusal;            // shelf life "по дате" falls back with this; empty: allowed
    int previewFontSize = 10;       // message preview
    int previewLines = 8;

    // The ruler and the sample group's caption.
    int rulerChars() const { return cl ? 40 : markerLineWidth; }
    int markerWidth(bool logo) const
    {
        return cl ? markerLineWidth : (logo ? markerLogoWidth : markerLineWidth);
    }
};

const GoodsModelRules& goodsModelRules(scale::ScaleModel model);

} // namespace vendrok::app
