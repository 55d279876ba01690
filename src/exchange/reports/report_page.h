#pragma once

#include "platform/date_time.h"

#include <string>
#include <string_view>

namespace vendrok::scale {
struct CmdResult;
}

namespace vendrok::exchange {

// The pieces every HTML report of the scale's state and settings is made of.

// The first line of a report page: the code page, the font and the page colour.
std::string reportHeadLine();

// The line that heads every report: a contact link whose text is the
// program's title.
std::string reportHeaderLine();

// The last line: when the scale was asked, "dd.mm.yyyy hh:mm:ss".
std::string reportFooterLine(platform::DateTime now);

// What a report holds in place of a record whose command failed.
std::string reportErrorHeading(std::string_view message);

// The text of one report part: HTML lines, each ended by CR LF.
class ReportText {
public:
    enum class Padding { Narrow, Wide }; // CELLPADDING=3 or 5

    // The part's title and the opening of its first table.
    void title(std::string_view text);
    void openTable(Padding padding);
    void closeTable();
    // A value row: the row's head (its cells up to the value) and the value.
    void row(std::string_view head, std::string_view value);
    void line(std::string_view text);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The error heading when the record's command failed, else the formatter's
// text.
template <class Record, class Format> std::string reportOrError(const Record& record, Format&& format)
{
    if (record.Result.Error != 0)
        return reportErrorHeading(record.Result.Msg.str());
    return format(record);
}

} // namespace vendrok::exchange
