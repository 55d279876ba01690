/*
 * Keeps a small set of constant rule rows and picks one by scale model. Two builders, one for the
 * LP and one for the CL models, start from the struct's defaults and change only what differs. The
 * rows are function statics, so a returned reference stays valid while the program runs.
 */
#include "app/goods_editor/goods_model_rules.h"

namespace vendrok::app {

namespace {

GoodsModelRules lpRules(bool lp15)
{
    GoodsModelRules r;
    r.logoEnabled = !lp15;
    r.logoTextEnabled = !lp15;
    r.deleteEnabled = !lp15;
    r.clearTotalsOnLoad = !lp15;
    if (lp15)
        r.dateRefusal = QStringLiteral("В данной версии весов не возможна установка даты.");
    return r;
}

GoodsModelRules clRules(bool jFamily, bool cl3000)
{
    GoodsModelRules r;
    r.cl = true;
    r.markerLineWidth = 40;
    r.markerLogoWidth = 40;
    r.sampleWidth = 401;
    r.logoEntries = 2;
    r.logoEnabled = !jFamily;
    r.clearTotalsOnShow = false;
    r.totalsEnabled = false;
    r.alignEnabled = false;
    // The CL3000 row is built with jFamily set too, and differs from the CL5000J row only in its
    // preview lines, 19 against 8.
    if (jFamily)
        r.dateRefusal = QStringLiteral("Для CL5000J(R), CL3000 возможна установка срока годности только "
                                       "\"по дням\".");
    r.previewFontSize = 9;
    r.previewLines = cl3000 ? 19 : 8;
    return r;
}

} // namespace

const GoodsModelRules& goodsModelRules(scale::ScaleModel model)
{
    using scale::ScaleModel;
    static const GoodsModelRules lp15 = lpRules(true);
    static const GoodsModelRules lp16 = lpRules(false);
    static const GoodsModelRules cl5000 = clRules(false, false);
    static const GoodsModelRules cl5000j = clRules(true, false);
    static const GoodsModelRules cl3000 = clRules(true, true);
    switch (model) {
    case ScaleModel::LP15:
        return lp15;
    case ScaleModel::LP16:
        return lp16;
    case ScaleModel::CL5000:
        return cl5000;
    case ScaleModel::CL5000J:
    case ScaleModel::CL5000JR:
        return cl5000j;
    case ScaleModel::CL3000:
        return cl3000;
    }
    // A value that matches none of the cases gets the LP16 row.
    return lp16;
}

} // namespace vendrok::app
