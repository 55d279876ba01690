#pragma once

#include "grid/lookup/key_value.h"
#include "platform/ui/color.h"

#include <QFont>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vendrok::grid {

// Splits a special row's cell text into its cells: items separated by ";",
// an item that starts with a double quote read as a quoted string (a doubled
// quote inside is one quote), control characters around items skipped. Two
// adjacent separators give an empty cell; a trailing separator adds none.
std::vector<std::string> ParseSpecRowCells(std::string_view text);

// The optional special first row of a lookup list: a fixed choice such as
// "no value" shown above the records. Its owner (a control or a column)
// supplies the colour and font it shows when none is set on the row itself.
class TSpecRowEx {
public:
    static constexpr std::uint16_t kDefaultShortCut = 32814; // Alt+Delete

    explicit TSpecRowEx(QWidget* owner = nullptr);

    QWidget* owner() const { return owner_; }

    const std::string& CellsText() const { return cellsText_; }
    void SetCellsText(const std::string& text);
    // The cell text at an index; empty outside the list.
    std::string CellText(int index) const;
    int CellCount() const { return static_cast<int>(cells_.size()); }

    ui::Color Color() const;
    void SetColor(ui::Color color);
    bool ColorAssigned() const { return colorAssigned_; }

    QFont Font() const;
    void SetFont(const QFont& font);
    bool FontAssigned() const { return font_.has_value(); }

    const KeyValue& Value() const { return value_; }
    void SetValue(const KeyValue& value);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool ShowIfNotInKeyList() const { return showIfNotInKeyList_; }
    void SetShowIfNotInKeyList(bool value);
    std::uint16_t ShortCut() const { return shortCut_; }
    void SetShortCut(std::uint16_t value);

    // Run-time only: the special row stands for the current key.
    bool Selected() const { return selected_; }
    void SetSelected(bool value) { selected_ = value; }

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // Copies another row, the short cut excepted, reporting one change.
    void Assign(const TSpecRowEx& source);

    // Called on every change while no update is running.
    void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    void changed();

    QWidget* owner_;
    std::vector<std::string> cells_;
    std::string cellsText_;
    ui::Color color_ = ui::clWindow;
    bool colorAssigned_ = false;
    std::optional<QFont> font_;
    std::function<void()> onChange_;
    bool selected_ = false;
    std::uint16_t shortCut_ = kDefaultShortCut;
    bool showIfNotInKeyList_ = true;
    int updateCount_ = 0;
    KeyValue value_ = KeyValue::null();
    bool visible_ = false;
};

} // namespace vendrok::grid
