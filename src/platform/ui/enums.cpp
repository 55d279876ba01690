#include "platform/ui/enums.h"

namespace vendrok::ui {

Qt::Alignment toQtAlignment(TAlignment a, bool rightToLeft)
{
    switch (a) {
    case taRightJustify:
        return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace vendrok::ui
