#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {

// The lines the main window shows of the program's state: the goods and
// messages status lines, the connection description, the version and the
// captions.
class StatusPresentation {
public:
    virtual ~StatusPresentation() = default;

    // The goods and messages status lines, which the table windows also take
    // as their captions. noData: the set is empty (shown in the warning
    // colour).
    virtual void setGoodsStatusLine(std::string_view text, bool noData) = 0;
    virtual std::string goodsStatusLine() const = 0;
    virtual void setMessagesStatusLine(std::string_view text, bool noData) = 0;
    virtual std::string messagesStatusLine() const = 0;

    // The description of the selected scale's connection.
    virtual std::string connectionLine() const = 0;
    virtual void setConnectionLine(std::string_view text) = 0;

    // The program's name and version as shown.
    virtual std::string versionText() const = 0;

    virtual std::string mainCaption() const = 0;
    virtual void setMainCaption(std::string_view text) = 0;
    virtual void setApplicationTitle(std::string_view text) = 0;
};

} // namespace vendrok::scale
