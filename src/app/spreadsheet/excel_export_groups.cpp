/*
 * Adds group headers and an outline to data rows that are already on the worksheet. The source is
 * read again from its first record in step with those rows, and a changed group value closes the
 * open groups from that level inward and inserts new header rows. The row ranges gathered on the
 * way are cleared, outlined and formatted in a second pass, when no insert can move them any more.
 * The rows must therefore start at beginRowData_ and keep the order of the records.
 */
#include "app/spreadsheet/excel_export.h"

#include "app/spreadsheet/data_set_walk.h"
#include "app/spreadsheet/worksheet.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <algorithm>

namespace vendrok::app {

// Rows of records that share the values of the group fields get a header
// row above them (inserted, so the records move down) and one outline level
// per group field, outermost first.
void TExcelExport::writeGroups()
{
    if (DataPipe == dpDataSet)
        for (const auto& name : GroupFields)
            Dataset->fieldByName(name); // a wrong name fails before the sheet changes
    const int levels = static_cast<int>(GroupFields.size());
    // Groups are told apart by their text. Without a data set the level itself serves as the field
    // index, so the source's first fields are the group fields.
    auto valueOf = [&](int level) -> std::string {
        if (DataPipe == dpDataSet)
            return Dataset->fieldByName(GroupFields[static_cast<std::size_t>(level)]).displayText();
        platform::FieldValue value;
        if (OnGetFieldValue)
            OnGetFieldValue(*this, level, value);
        return platform::valueText(value);
    };
    auto columnOf = [&](int level) {
        if (DataPipe == dpDataSet)
            return beginColumnData_ +
                   Dataset->fieldByName(GroupFields[static_cast<std::size_t>(level)]).index();
        return beginColumnData_ + level;
    };

    struct Group {
        int header;
        int last;
    };
    std::vector<std::vector<Group>> groups(static_cast<std::size_t>(levels));
    std::vector<std::string> remembered(static_cast<std::size_t>(levels));
    std::vector<int> openHeader(static_cast<std::size_t>(levels), 0);

    DataSetWalk walk(DataPipe == dpDataSet ? Dataset : nullptr);
    worksheet_->summaryRowsBelow = false;
    worksheet_->summaryColumnsRight = true;
    int row = beginRowData_;
    gotoFirst();
    if (atEnd())
        return; // no records, no groups
    auto openGroup = [&](int level, int at) {
        const auto l = static_cast<std::size_t>(level);
        remembered[l] = valueOf(level);
        worksheet_->insertRow(at);
        worksheet_->setValue(at, columnOf(level), remembered[l]);
        openHeader[l] = at;
    };
    for (int level = 0; level < levels; ++level)
        openGroup(level, row++);
    while (!atEnd()) {
        int first = 0;
        // Finds the outermost level that changed; the levels inside it reopen even if their own
        // value stayed the same.
        while (first < levels && valueOf(first) == remembered[static_cast<std::size_t>(first)])
            ++first;
        for (int level = first; level < levels; ++level) {
            // Has to come before openGroup, which overwrites openHeader with the new header's row.
            groups[static_cast<std::size_t>(level)].push_back(
                {openHeader[static_cast<std::size_t>(level)], row - 1});
            openGroup(level, row + (level - first));
        }
        // With one level, data from row 2 and the values A, A, B, the headers land on rows 2 and 5
        // and the records on 3, 4 and 6, giving the groups 2-4 and 5-6.
        row += levels - first;
        ++row;
        gotoNext();
    }
    nextRow_ = row + 1;
    // Groups still open when the records run out end on the last record.
    for (int level = 0; level < levels; ++level)
        groups[static_cast<std::size_t>(level)].push_back(
            {openHeader[static_cast<std::size_t>(level)], row - 1});

    for (int level = 0; level < levels; ++level) {
        if (GroupFields[static_cast<std::size_t>(level)].find_first_not_of(' ') != std::string::npos) {
            const int column = columnOf(level);
            for (const Group& g : groups[static_cast<std::size_t>(level)]) {
                if (GroupOptions.ClearContents)
                    worksheet_->clearContents({g.header + 1, column, g.last, column});
                worksheet_->groupRows(g.header + 1, g.last);
                const int lastColumn =
                    GroupOptions.BorderRange == bsCell ? column : std::max(column, lastDataColumn());
                formatRange(FontGroup, BorderGroup, CellRange::row(g.header, column, lastColumn), false);
            }
        }
        // With a size of 12 and an interval of 2, the levels get 12, 10 and 8.
        FontGroup.Size -= GroupOptions.IntervalFontSize;
    }
}

} // namespace vendrok::app
