/*
 * Words the refusal of a number outside an editor's bounds, giving the value and both limits, such
 * as 90001 against 1 to 90000.
 */
#include "app/goods_editor/editor_limits.h"

namespace vendrok::app {

QString outOfRangeNotice(const QString& what, std::int64_t value, scale::SpinBounds bounds)
{
    return what + QStringLiteral(" ") + QString::number(value) +
           QStringLiteral(" вне допустимого диапазона,\rдопустимо от ") + QString::number(bounds.min) +
           QStringLiteral(" до ") + QString::number(bounds.max) + QStringLiteral(".");
}

} // namespace vendrok::app
