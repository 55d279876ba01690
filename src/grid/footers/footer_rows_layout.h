#pragma once

namespace vendrok::grid {

// Where the footer rows go. The footers sit at the bottom of the client
// area; the raw row before them is a spacer whose height pushes them down.
// When the data rows leave too little room, data rows give way to the
// footers (the link buffers fewer records), down to one data row.
//
// The input is the state right after the data rows were counted: every row
// but the title at the default row height, `rowCount` raw rows, the link's
// buffer size and record count.
struct FooterRowsInput {
    int titleOffset = 1;
    int footerRows = 1;
    int defaultRowHeight = 16;
    int lineWidth = 0; // the row-line width, 0 without row lines
    int clientHeight = 0;
    int free = 0;           // FreeBelowRows() of the rows as they are
    int rowCount = 0;       // raw rows
    int bufferCount = 1;    // the link's buffer size
    int recordCount = 0;    // records the link holds (0: no records)
    int titleRowHeight = 0; // 0 without titles
    int row1Height = 0;     // the height of raw row 1
};

struct FooterRowsPlan {
    int rowCount = 0;
    int bufferCount = 1;
    int spacerRow = 0;
    int spacerHeight = 0;
    friend bool operator==(const FooterRowsPlan&, const FooterRowsPlan&) = default;
};

// The room left below `occupied` pixels of rows (lines included) in a client
// `client` pixels high. Rows that overflow leave 0, except when only the
// last row's line falls below the client: then the (negative) difference,
// which tells the footer layout that the last row is still wholly shown.
int FreeBelowRows(int occupied, int client, int lineWidth);

// The layout with records in the link.
FooterRowsPlan PlanFooterRows(const FooterRowsInput& in);

// The layout without records: one empty data row, the spacer and the
// footers.
FooterRowsPlan PlanFooterRowsWithoutRecords(const FooterRowsInput& in);

} // namespace vendrok::grid
