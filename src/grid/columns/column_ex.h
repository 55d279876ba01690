#pragma once

#include "grid/columns/column_footer_link.h"
#include "grid/columns/grid_enums.h"
#include "grid/columns/inherited_font.h"
#include "grid/edit_buttons/edit_buttons_ex.h"
#include "grid/edit_buttons/lookup_first_row.h"
#include "grid/footers/column_footer_ex.h"
#include "grid/lookup/key_value.h"
#include "platform/dataset/field_value.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"
#include "platform/ui/ime_mode.h"

#include <QFont>
#include <QPointer>
#include <QStringList>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;

namespace vendrok::platform {
class Field;
}
namespace vendrok::ui {
class ImageList;
}

namespace vendrok::grid {

class TColumnEx;
class TCustomDBGridEx;
class TDBGridColumnsEx;
class TColumnDefValuesEx;
struct TColCellParamsEx;

// Which inheritable properties hold an own value, in this bit order. The
// title's flags live in the column's set.
enum TColumnAssignedFlag {
    cvColor,
    cvWidth,
    cvFont,
    cvAlignment,
    cvReadOnly,
    cvTitleColor,
    cvTitleCaption,
    cvTitleAlignment,
    cvTitleFont,
    cvTitleButton,
    cvTitleEndEllipsis,
    cvTitleToolTips,
    cvTitleOrientation,
    cvImeMode,
    cvImeName,
    cvWordWrap,
    cvLookupDisplayFields,
    cvCheckboxes,
    cvAlwaysShowEditButton,
    cvEndEllipsis,
    cvAutoDropDown,
    cvDblClickNextVal,
    cvToolTips,
    cvDropDownSizing,
    cvDropDownShowTitles,
    cvFlagCount
};

// The title of one column. Its properties read the grid's title defaults
// until assigned (the assigned flags are kept by the column).
class TColumnTitleEx {
public:
    explicit TColumnTitleEx(TColumnEx& column);

    TColumnEx& Column() const { return *column_; }

    // The field's display name, else the column's FieldName, until assigned.
    std::string Caption() const;
    // On a default column of an active grid the caption goes to the field's
    // display label instead.
    void SetTitleCaption(const std::string& caption);
    // The title's font object: the grid's title font (the column's font
    // without a grid) until assigned. Any change through it, its colour
    // included, assigns it. Its colour clDefault writes in the grid's
    // button-text colour.
    const ui::Font& Font() const { return font_.font(); }
    ui::Font& Font() { return font_.font(); }
    // The face, size and style; the colour stays. Assigns the font.
    void SetFont(const QFont& font) { font_.setQFont(font); }
    // The whole font, colour included. Assigns the font.
    void SetFont(const ui::Font& font) { font_.assign(font); }
    ui::Color FontColor() const { return Font().color(); }
    void SetFontColor(ui::Color color) { Font().setColor(color); }
    ui::Color Color() const;
    void SetColor(ui::Color color);
    ui::TAlignment Alignment() const;
    void SetAlignment(ui::TAlignment alignment);
    bool EndEllipsis() const;
    void SetEndEllipsis(bool value);
    bool ToolTips() const;
    void SetToolTips(bool value);
    bool TitleButton() const;
    void SetTitleButton(bool value);
    TTextOrientationEx Orientation() const;
    void SetOrientation(TTextOrientationEx value);

    std::string Hint;
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    TSortMarkerEx SortMarker() const { return sortMarker_; }
    void SetSortMarker(TSortMarkerEx marker);
    int SortIndex() const { return sortIndex_; }
    void SetSortIndex(int index);
    // The marker steps none -> up -> down -> (none with others kept, else up);
    // without KeepOthers every other column's marker is cleared first.
    void CycleSortMarker(bool keepOthers);
    // Pixels the title keeps free on its right for the marker.
    int SortMarkerWidth() const;

    // Clears the title's own values (its flags and caption).
    void RestoreDefaults();
    // Alignment, colour, caption and font when the source assigned them;
    // then the button, sort marker, ellipsis, tooltips and orientation as
    // the source shows them.
    void Assign(const TColumnTitleEx& source);

private:
    friend class TColumnEx;
    friend class TCustomDBGridEx;
    friend struct TColumnsStreamAccess;
    InheritedFont::Owner fontOwner();

    TColumnEx* column_;
    std::string caption_;
    InheritedFont font_;
    ui::Color color_ = ui::clBtnFace;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    bool endEllipsis_ = false;
    bool toolTips_ = false;
    bool titleButton_ = false;
    TTextOrientationEx orientation_ = tohHorizontal;
    int imageIndex_ = -1;
    TSortMarkerEx sortMarker_ = smNoneEx;
    int sortIndex_ = 0;
};

// The column's events.
using TGetColCellParamsEventEx = std::function<void(TColumnEx&, bool editMode, TColCellParamsEx&)>;
using TColCellUpdateDataEventEx = std::function<void(
    TColumnEx&, std::string& text, platform::FieldValue& value, bool& useText, bool& handled)>;
using TNotInListEventEx = std::function<void(TColumnEx&, const QString& newText, bool& recheckInList)>;

// A field's alignment as the grid draws it; left without a field.
ui::TAlignment fieldAlignment(const platform::Field* field);

// One column of the grid: the field it shows and how it shows it.
//
// Default inheritance: an inheritable property reads its default (from the
// field, the grid or the grid's ColumnDefValues) until it is assigned; a write
// assigns it. Width, WordWrap and LookupDisplayFields differ: writing the
// current default to an unassigned one leaves it unassigned. Every change is
// reported to the collection (and through it to the grid) unless the
// collection is in its update state.
class TColumnEx {
public:
    explicit TColumnEx(TDBGridColumnsEx& collection);
    ~TColumnEx();
    TColumnEx(const TColumnEx&) = delete;
    TColumnEx& operator=(const TColumnEx&) = delete;

    TDBGridColumnsEx& Collection() const { return *collection_; }
    TCustomDBGridEx* Grid() const;
    int Index() const;
    // Pixels the column's edit buttons take at the right of its cells: the
    // built-in button when the grid shows one for it, and each visible extra
    // button.
    int EditButtonsWidth();
    // Moves the column; a default column moves its field along while the
    // grid's link is active.
    void SetIndex(int index);

    bool Assigned(TColumnAssignedFlag flag) const { return assigned_.test(flag); }

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    // The bound field, looked up by FieldName when not cached.
    platform::Field* Field();
    // The bound field as cached, without a lookup by name.
    platform::Field* CachedField() const { return field_; }
    void SetField(platform::Field* field);

    ui::TAlignment Alignment();
    void SetAlignment(ui::TAlignment alignment);
    ui::Color Color() const;
    void SetColor(ui::Color color);
    // The column's font object: the grid's font until assigned. Any change
    // through it (face, size, style or colour) assigns it, so the column
    // then keeps it when the grid's font changes, and a stored layout writes
    // it. Its colour is the one the cells' text starts in (the grid's cell
    // handlers may change it); clDefault writes in the grid's text colour.
    const ui::Font& Font() const { return font_.font(); }
    ui::Font& Font() { return font_.font(); }
    // The face, size and style; the colour stays. Assigns the font.
    void SetFont(const QFont& font) { font_.setQFont(font); }
    // The whole font, colour included. Assigns the font.
    void SetFont(const ui::Font& font) { font_.assign(font); }
    ui::Color FontColor() const { return Font().color(); }
    void SetFontColor(ui::Color color) { Font().setColor(color); }
    bool ReadOnly();
    void SetReadOnly(bool value);
    bool WordWrap();
    void SetWordWrap(bool value);
    bool Checkboxes();
    void SetCheckboxes(bool value);
    bool EndEllipsis() const;
    void SetEndEllipsis(bool value);
    bool ToolTips() const;
    void SetToolTips(bool value);
    bool AlwaysShowEditButton() const;
    void SetAlwaysShowEditButton(bool value);
    std::string LookupDisplayFields();
    void SetLookupDisplayFields(const std::string& value);
    // How the cell editor composes typed text here: the grid's mode until
    // assigned (writing the grid's mode to an unassigned one leaves it so).
    ui::TImeMode ImeMode() const;
    void SetImeMode(ui::TImeMode mode);

    // Width: the own value, or the default from the field's display width.
    int Width();
    // -1 changes nothing; the result respects MaxWidth, then MinWidth.
    void SetWidth(int width);
    int DefaultWidth();
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int width);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int width);
    int BoundedWidth(int width) const;
    int DesignWidth() const { return designWidth_; }
    void SetDesignWidth(int width) { designWidth_ = width; }
    bool AutoFitColWidth() const { return autoFitColWidth_; }
    void SetAutoFitColWidth(bool value);
    bool BoundReached = false;

    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Persistent() const { return persistent_; }

    TColumnButtonStyleEx ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TColumnButtonStyleEx style);
    int DropDownRows = 7;
    int DropDownWidth = 0;
    double Increment = 1.0;
    int Tag = 0;

    // Created on first read, so "has a pick list" asks PickListCount()
    // and never creates one. Changing it repaints nothing: the editor's
    // list reads it when it opens.
    QStringList& PickList();
    int PickListCount() const { return pickList_ ? static_cast<int>(pickList_->size()) : 0; }
    bool HasPickList() const { return pickList_ != nullptr; }
    // The stored values the PickList lines stand for (or, for check boxes,
    // the values meaning checked and unchecked). Written whole, so that
    // every change repaints the grid: the cells show other texts.
    const QStringList& KeyList() const;
    void SetKeyList(const QStringList& keys);
    int KeyListCount() const { return keyList_ ? static_cast<int>(keyList_->size()) : 0; }
    void ClearLists();
    // The PickList line shown for a value that is not in the KeyList (-1:
    // none). A change repaints the grid.
    int NotInKeyListIndex() const { return notInKeyListIndex_; }
    void SetNotInKeyListIndex(int index);
    // The pictures of a key list with images; cleared when the list goes.
    // Setting it changes what the cells show, so it repaints the grid.
    ui::ImageList* ImageList() const;
    void SetImageList(ui::ImageList* images);
    // Cleared when the menu goes.
    QPointer<QMenu> PopupMenu;

    TColumnTitleEx& Title() { return *title_; }
    const TColumnTitleEx& Title() const { return *title_; }

    TColumnKind ColumnKind();
    std::string DisplayText();
    TCheckBoxState GetCheckboxState();
    // Writes the value a check box state stands for (through UpdateDataValues).
    void SetCheckboxState(TCheckBoxState state);
    // Moves the cell to its next value (step exactly 1.0) or its previous one
    // (any other step; numbers move by the step): check boxes toggle, key and
    // pick lists walk round their lines, numbers add the step (a null number
    // counts as -step, so it becomes 0). Nothing when the cell cannot change.
    // `currentText` is the editor's text while the editor shows, else empty.
    void StepFieldValue(double step, const std::string* currentText = nullptr);
    int GetImageIndex();
    void FillColCellParams(TColCellParamsEx& params);
    void GetColCellParams(bool editMode, TColCellParamsEx& params);
    bool CanModifyCell(bool tryEdit);
    // Writes a new value (as text or as a value) through OnUpdateData or the field.
    void UpdateDataValues(const std::string& text, const platform::FieldValue& value, bool useText);

    // ---- lookup cells (column_lookup.cpp) ----
    // The cell of the special row a lookup column shows: the one of the
    // lookup result field among LookupDisplayFields, else the first.
    int LookupResultCell();
    std::string SpecRowText();
    // Whether a lookup cell with this key shows the special row: the row is
    // visible, and the key is the row's value, or the row stands for keys
    // the lookup data set does not hold and `keyNotFound` says so (asked
    // only then).
    bool SpecRowStandsFor(const KeyValue& key, const std::function<bool()>& keyNotFound);

    void RestoreDefaults();
    // Makes this column a copy of another: starting from the defaults, the
    // source's own values where it assigned them, its title, and the rest of
    // its settings as they stand (one change reported at the end).
    void Assign(const TColumnEx& source);

    // The handler that may change any cell's look; setting or clearing it
    // repaints the grid.
    const TGetColCellParamsEventEx& OnGetCellParams() const { return onGetCellParams_; }
    void SetOnGetCellParams(TGetColCellParamsEventEx handler);
    TColCellUpdateDataEventEx OnUpdateData;

    // Report a change of this column (or of all, for nullptr) to the collection.
    void Changed(bool allColumns = false);

    // Footer cells: footer row i shows Footers()[i] when there is one, else
    // Footer().
    TColumnFooterEx& Footer() { return *footer_; }
    TColumnFootersEx& Footers() { return *footers_; }
    TColumnFooterEx& GetFooter(int footerRow) { return grid::GetFooter(footerRow, *footer_, *footers_); }

private:
    friend class TColumnTitleEx;
    friend class TDBGridColumnsEx;
    friend struct TColumnsStreamAccess;

    void setAssigned(TColumnAssignedFlag flag, bool on = true) { assigned_.set(flag, on); }
    // For changes the collection's update does not stand for: the whole
    // grid is drawn again, at the cost of one invalidation.
    void repaintGrid() const;
    // A change of the extra edit buttons or of the lookup list's special
    // row: the column's cells look different.
    void SpecRowChanged() { Changed(); }
    InheritedFont::Owner fontOwner();
    bool isDefaultColumnOfActiveGrid();
    // Moves a lookup cell to the next or previous record of its lookup data
    // set, going round at its ends.
    void stepLookupValue(bool forward);
    // The column's title and footers, made once by the constructor.
    std::unique_ptr<TColumnTitleEx> CreateTitle();
    std::unique_ptr<TColumnFooterEx> CreateFooter();
    std::unique_ptr<TColumnFootersEx> CreateFooters();

    TDBGridColumnsEx* collection_;
    std::unique_ptr<TColumnTitleEx> title_;
    std::bitset<cvFlagCount> assigned_;
    std::string fieldName_;
    platform::Field* field_ = nullptr;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    ui::Color color_ = ui::clWindow;
    InheritedFont font_;
    bool readOnly_ = false;
    bool wordWrap_ = false;
    bool checkboxes_ = false;
    bool endEllipsis_ = false;
    bool toolTips_ = false;
    bool alwaysShowEditButton_ = false;
    std::string lookupDisplayFields_;
    ui::TImeMode imeMode_ = ui::imDontCare;
    int width_ = 0;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int designWidth_ = 0;
    bool autoFitColWidth_ = true;
    bool visible_ = true;
    bool persistent_ = true;
    TColumnButtonStyleEx buttonStyle_ = cbsAuto;
    std::unique_ptr<QStringList> pickList_;
    std::unique_ptr<QStringList> keyList_;
    int notInKeyListIndex_ = -1;
    QPointer<ui::ImageList> imageList_;
    TGetColCellParamsEventEx onGetCellParams_;

public:
    // ---- what the cell editor takes from the column ----
    // Inherited from the grid's ColumnDefValues until assigned.
    bool AutoDropDown() const;
    void SetAutoDropDown(bool value);
    bool DblClickNextVal() const;
    void SetDblClickNextVal(bool value);
    bool DropDownSizing() const;
    void SetDropDownSizing(bool value);
    bool DropDownShowTitles() const;
    void SetDropDownShowTitles(bool value);
    // The fixed first row of the lookup list ("no value" and the like).
    TSpecRowEx& DropDownSpecRow() { return dropDownSpecRow_; }
    // Buttons beside the built-in one in the cell editor.
    TEditButtonsEx& EditButtons() { return editButtons_; }

    // A press of the built-in button; `handled` stops the default action.
    std::function<void(TColumnEx&, bool topButton, bool& autoRepeat, bool& handled)> OnEditButtonDown;
    std::function<void(TColumnEx&, bool& handled)> OnEditButtonClick;
    // Typed text that no line of the list starts with. When set, the text is
    // taken as typed; otherwise the keystroke is refused.
    TNotInListEventEx OnNotInList;

private:
    // Stores an inheritable flag's own value and assigns it, reporting the
    // change when asked; nothing when it was assigned to the same value
    // already.
    void setInherited(TColumnAssignedFlag flag, bool& own, bool value, bool report = true);
    // The own value when assigned, else the grid's column default.
    bool inherited(TColumnAssignedFlag flag, bool own, bool TColumnDefValuesEx::*gridDefault) const;

    bool autoDropDown_ = false;
    bool dblClickNextVal_ = false;
    bool dropDownSizing_ = false;
    bool dropDownShowTitles_ = false;
    TSpecRowEx dropDownSpecRow_;
    TEditButtonsEx editButtons_;
    // Last, so the footers go first: they leave the grid's sum list and
    // ask their column for the grid while they go.
    std::unique_ptr<TColumnFooterLink> footerLink_;
    std::unique_ptr<TColumnFooterEx> footer_;
    std::unique_ptr<TColumnFootersEx> footers_;
};

} // namespace vendrok::grid
