#include "platform/ui/text/truncate_with_ellipsis.h"

#include "platform/ui/text/text_layout.h"

namespace vendrok::ui {

QString TruncateWithEllipsis(const QString& text, const TextMeasure& measure, int maxWidth)
{
    const int n = static_cast<int>(text.size());
    if (n == 0 || measure.width(text) <= maxWidth)
        return text;
    // Forms get shorter one character at a time, so the first that fits is
    // found by halving: keep k characters, k from n - 2 down to 0.
    const qreal room = maxWidth - measure.ellipsisWidth();
    int lo = 0;
    int hi = n - 2;
    if (hi < 0)
        hi = 0;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (measure.width(text, 0, mid) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + QStringLiteral("...");
}

} // namespace vendrok::ui
