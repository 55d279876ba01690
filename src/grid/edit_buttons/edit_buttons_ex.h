#pragma once

#include "grid/edit_buttons/edit_button_control.h"
#include "grid/edit_buttons/edit_button_style.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace vendrok::grid {

class TEditButtonsEx;

// One of a column's extra edit buttons. Every change of what it shows is
// reported: to its own change handler when set, else to its collection.
class TEditButtonEx {
public:
    explicit TEditButtonEx(TEditButtonsEx* collection = nullptr, bool visibleByDefault = false);
    virtual ~TEditButtonEx() = default;

    QPointer<QMenu> DropdownMenu; // cleared when the menu goes
    std::uint16_t ShortCut = 0;
    TButtonClickEventEx OnClick;
    TButtonDownEventEx OnDown;

    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count); // kept within 1..4
    TEditButtonStyleEx Style() const { return style_; }
    void SetStyle(TEditButtonStyleEx style);
    int Width() const { return width_; } // 0: automatic
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint);

    // Glyph, NumGlyphs, Style, ShortCut, Visible and Width.
    void Assign(const TEditButtonEx& source);

    // The control that shows the button, set by whoever makes it.
    TEditButtonControlEx* Control() const { return control_; }
    void SetControl(TEditButtonControlEx* control) { control_ = control; }
    // A button control for this item, owned by and placed on `owner`.
    virtual TEditButtonControlEx* CreateEditButtonControl(QWidget* owner) const;

    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    void changed();

    TEditButtonsEx* collection_;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    TEditButtonStyleEx style_ = ebsDropDownEx;
    int width_ = 0;
    bool visible_;
    QString hint_;
    QPointer<TEditButtonControlEx> control_;
    std::function<void()> onChange_;
};

// A button shown by default, opened with Alt+Down.
class TVisibleEditButtonEx : public TEditButtonEx {
public:
    static constexpr std::uint16_t kDefaultShortCut = 32808;
    explicit TVisibleEditButtonEx(TEditButtonsEx* collection = nullptr) : TEditButtonEx(collection, true)
    {
        ShortCut = kDefaultShortCut;
    }
};

// A column's extra edit buttons.
class TEditButtonsEx {
public:
    TEditButtonsEx() = default;
    TEditButtonsEx(const TEditButtonsEx&) = delete;
    TEditButtonsEx& operator=(const TEditButtonsEx&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TEditButtonEx& operator[](int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    TEditButtonEx& Add();
    void Delete(int index);
    void Clear();

    // Told whenever the collection or one of its buttons changes.
    void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    void itemChanged();

private:
    std::vector<std::unique_ptr<TEditButtonEx>> items_;
    std::function<void()> onChange_;
};

} // namespace vendrok::grid
