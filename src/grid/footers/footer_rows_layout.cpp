#include "grid/footers/footer_rows_layout.h"

#include <algorithm>

namespace vendrok::grid {

int FreeBelowRows(int occupied, int client, int lineWidth)
{
    if (occupied <= client || occupied - lineWidth <= client)
        return client - occupied;
    return 0;
}

namespace {

// One data row, the spacer at no height, the footers.
FooterRowsPlan minimalPlan(const FooterRowsInput& in)
{
    return FooterRowsPlan{in.titleOffset + 2 + in.footerRows, 1, in.titleOffset + 1, 0};
}

} // namespace

FooterRowsPlan PlanFooterRows(const FooterRowsInput& in)
{
    const int f = in.footerRows;
    const int pitch = in.defaultRowHeight + in.lineWidth;
    const int footerHeight = pitch * f;
    const int free = in.free;
    FooterRowsPlan plan{in.rowCount, in.bufferCount, 0, 0};
    const auto spacerAfterRows = [&](int height) {
        plan.spacerRow = plan.rowCount - f - 1;
        plan.spacerHeight = height;
        return plan;
    };

    if (footerHeight < free) {
        // Room enough: the spacer takes what the footers leave.
        plan.rowCount += f + 1;
        return spacerAfterRows(free - footerHeight - 1);
    }
    if (free > in.defaultRowHeight) {
        if (pitch * in.recordCount <= footerHeight - free)
            return minimalPlan(in);
        const int giveWay = (footerHeight - free) / pitch + 1;
        const int rest = (free + 1) % pitch;
        plan.rowCount += f - giveWay + 1;
        plan.bufferCount = in.recordCount - giveWay;
        if (plan.bufferCount < 1)
            return minimalPlan(in);
        return spacerAfterRows(rest <= 1 ? in.defaultRowHeight - 1 + rest : rest - 2);
    }
    if (free == 0 || free == -1) {
        // The rows fill the client: the last ones become spacer and footers.
        plan.bufferCount -= f + 1;
        if (plan.bufferCount <= 0)
            return minimalPlan(in);
        return spacerAfterRows(free == 0 ? in.defaultRowHeight : in.defaultRowHeight - 1);
    }
    // Less than a row free, or the last row's thick line below the client.
    plan.rowCount += 1;
    plan.bufferCount -= f;
    if (plan.bufferCount > 1) {
        if (free == in.defaultRowHeight)
            plan.bufferCount -= 1;
        // A thick last line below the client would ask for a negative
        // height; the spacer then takes no room at all.
        return spacerAfterRows(std::max(0, free - 1));
    }
    plan.bufferCount = 1;
    plan.rowCount = in.titleOffset + 2 + f;
    plan.spacerRow = in.titleOffset + 1;
    plan.spacerHeight = std::max(0, in.clientHeight - footerHeight - in.lineWidth * (in.titleOffset + 2) -
                                        in.titleRowHeight - in.row1Height);
    return plan;
}

FooterRowsPlan PlanFooterRowsWithoutRecords(const FooterRowsInput& in)
{
    const int footerHeight = (in.defaultRowHeight + in.lineWidth) * in.footerRows;
    return FooterRowsPlan{in.rowCount + in.footerRows + 1, in.bufferCount, in.titleOffset + 1,
                          std::max(in.free - footerHeight - 1, 0)};
}

} // namespace vendrok::grid
