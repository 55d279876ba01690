/*
 * Keeps the content and look of a lookup list's special first row and splits its cell text into
 * cells. Setters store a value and call changed(), which stays silent while an update is open;
 * Assign uses this to fold its many setter calls into one report. Colour and font fall back to the
 * owner's until set.
 */
#include "grid/edit_buttons/lookup_first_row.h"

#include <QWidget>

namespace vendrok::grid {

namespace {

// Bytes of multi-byte characters fail this test whether char is signed (negative) or unsigned
// (above 31), so they are kept. A space is kept too.
bool isSkipped(char c)
{
    return c >= 1 && c <= 31;
}

} // namespace

// For example, a;;b gives "a", "" and "b", and "x;y";z gives "x;y" and "z", since a separator
// inside quotes is plain text. A control character inside an unquoted item ends it, so a line
// break between two words makes two cells.
std::vector<std::string> ParseSpecRowCells(std::string_view text)
{
    std::vector<std::string> cells;
    std::size_t p = 0;
    const auto skip = [&] {
        while (p < text.size() && isSkipped(text[p])) {
            ++p;
        }
    };
    skip();
    while (p < text.size()) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            // A quote that is never closed takes the rest of the text.
            while (p < text.size()) {
                if (text[p] == '"') {
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            // UTF-8 continuation bytes are never ";" or control characters,
            // so stepping by bytes keeps multi-byte characters whole.
            while (p < text.size() && text[p] != ';' && static_cast<unsigned char>(text[p]) >= 32) {
                item += text[p++];
            }
        }
        cells.push_back(std::move(item));
        skip();
        if (p < text.size() && text[p] == ';') {
            ++p;
            skip();
        }
    }
    return cells;
}

TSpecRowEx::TSpecRowEx(QWidget* owner) : owner_(owner) {}

void TSpecRowEx::SetCellsText(const std::string& text)
{
    if (text == cellsText_) {
        return;
    }
    cellsText_ = text;
    cells_ = ParseSpecRowCells(text);
    changed();
}

std::string TSpecRowEx::CellText(int index) const
{
    if (index < 0 || index >= CellCount()) {
        return {};
    }
    return cells_[static_cast<std::size_t>(index)];
}

ui::Color TSpecRowEx::Color() const
{
    if (colorAssigned_ || owner_ == nullptr) {
        return color_;
    }
    return ui::fromQColor(owner_->palette().color(owner_->backgroundRole()));
}

void TSpecRowEx::SetColor(ui::Color color)
{
    // A colour equal to the inherited one is still stored the first time, because from then on the
    // row must stop following its owner.
    if (color == Color() && colorAssigned_) {
        return;
    }
    color_ = color;
    colorAssigned_ = true;
    changed();
}

QFont TSpecRowEx::Font() const
{
    if (font_) {
        return *font_;
    }
    return owner_ != nullptr ? owner_->font() : QFont();
}

void TSpecRowEx::SetFont(const QFont& font)
{
    font_ = font;
    changed();
}

void TSpecRowEx::SetValue(const KeyValue& value)
{
    if (VarEquals(value, value_)) {
        return;
    }
    value_ = value;
    changed();
}

void TSpecRowEx::SetVisible(bool visible)
{
    if (visible != visible_) {
        visible_ = visible;
        changed();
    }
}

void TSpecRowEx::SetShowIfNotInKeyList(bool value)
{
    if (value != showIfNotInKeyList_) {
        showIfNotInKeyList_ = value;
        changed();
    }
}

void TSpecRowEx::SetShortCut(std::uint16_t value)
{
    if (value != shortCut_) {
        shortCut_ = value;
        changed();
    }
}

// Reports when the outermost update ends, whether or not anything changed; with two open updates
// the first call only lowers the count.
void TSpecRowEx::EndUpdate()
{
    if (updateCount_ > 0) {
        --updateCount_;
    }
    changed();
}

void TSpecRowEx::Assign(const TSpecRowEx& source)
{
    if (&source == this) {
        return;
    }
    BeginUpdate();
    SetCellsText(source.CellsText());
    // Color() is the colour the source shows, so this row ends up with a colour of its own even if
    // the source inherits. A font is copied only when the source has its own.
    SetColor(source.Color());
    if (source.FontAssigned()) {
        SetFont(source.Font());
    }
    SetValue(source.Value());
    SetVisible(source.Visible());
    SetShowIfNotInKeyList(source.ShowIfNotInKeyList());
    EndUpdate();
}

void TSpecRowEx::changed()
{
    if (updateCount_ == 0 && onChange_) {
        onChange_();
    }
}

} // namespace vendrok::grid
