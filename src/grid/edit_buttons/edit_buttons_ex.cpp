/*
 * Holds the settings of a column's extra edit buttons and passes on word of their changes. A
 * setter stores its value and calls changed(), which goes to the item's own handler or else
 * through the collection to the collection's handler.
 */
#include "grid/edit_buttons/edit_buttons_ex.h"

#include <algorithm>

namespace vendrok::grid {

TEditButtonEx::TEditButtonEx(TEditButtonsEx* collection, bool visibleByDefault)
    : collection_(collection), visible_(visibleByDefault)
{
}

// The item's own handler replaces the collection's: with both present, only the first is called.
void TEditButtonEx::changed()
{
    if (onChange_) {
        onChange_();
    } else if (collection_ != nullptr) {
        collection_->itemChanged();
    }
}

void TEditButtonEx::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    changed();
}

void TEditButtonEx::SetNumGlyphs(int count)
{
    numGlyphs_ = std::clamp(count, 1, 4);
    changed();
}

void TEditButtonEx::SetStyle(TEditButtonStyleEx style)
{
    style_ = style;
    changed();
}

void TEditButtonEx::SetWidth(int width)
{
    width_ = width;
    changed();
}

void TEditButtonEx::SetVisible(bool visible)
{
    visible_ = visible;
    changed();
}

void TEditButtonEx::SetHint(const QString& hint)
{
    if (hint != hint_) {
        hint_ = hint;
        changed();
    }
}

// Hint, menu and the click and down handlers stay as they are; the fields are written directly so
// that one change is reported, not six.
void TEditButtonEx::Assign(const TEditButtonEx& source)
{
    glyph_ = source.glyph_;
    numGlyphs_ = source.numGlyphs_;
    style_ = source.style_;
    ShortCut = source.ShortCut;
    visible_ = source.visible_;
    width_ = source.width_;
    changed();
}

TEditButtonControlEx* TEditButtonEx::CreateEditButtonControl(QWidget* owner) const
{
    auto* control = new TEditButtonControlEx(owner);
    control->resize(10, 17);
    control->show();
    return control;
}

TEditButtonEx& TEditButtonsEx::Add()
{
    // Items are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    items_.push_back(std::make_unique<TEditButtonEx>(this));
    itemChanged();
    return *items_.back();
}

// The index must lie in 0..Count() - 1; references to the removed item end here.
void TEditButtonsEx::Delete(int index)
{
    items_.erase(items_.begin() + index);
    itemChanged();
}

void TEditButtonsEx::Clear()
{
    items_.clear();
    itemChanged();
}

void TEditButtonsEx::itemChanged()
{
    if (onChange_) {
        onChange_();
    }
}

} // namespace vendrok::grid
