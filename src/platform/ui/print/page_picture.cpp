/*
 * Answers Qt's size and resolution queries from metrics_, so a painter on the picture measures in
 * printer pixels. Logical and physical resolution agree; other queries go to QPicture.
 */
#include "platform/ui/print/page_picture.h"

namespace vendrok::ui {

int PagePicture::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return metrics_.pageWidth;
    case PdmHeight:
        return metrics_.pageHeight;
    case PdmWidthMM:
        return metrics_.widthMm;
    case PdmHeightMM:
        return metrics_.heightMm;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return metrics_.dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return metrics_.dpiY;
    default:
        return QPicture::metric(m);
    }
}

} // namespace vendrok::ui
