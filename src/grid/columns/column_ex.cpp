/*
 * Works out a grid column's settings and moves its cell values to and from the data set. A setting
 * comes from the column when its flag in assigned_ is set, otherwise from the field, the grid or
 * the grid's column defaults. Field() binds the field by name on demand, which is why getters that
 * need it are not const. Changes are reported through Changed() to the collection, or repaint the
 * grid directly. ColumnKind() decides how a value is shown and stepped; edits are checked by
 * CanModifyCell() and written by UpdateDataValues().
 */
#include "grid/columns/column_ex.h"

#include "grid/button_paint/edit_button_paint.h"

#include "grid/columns/col_cell_params_ex.h"
#include "grid/columns/db_grid_columns_ex.h"
#include "grid/core/db_grid_ex.h"
#include "grid/core/text_measure.h"
#include "grid/lookup/field_list_routines.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/image_list.h"

#include <algorithm>

namespace vendrok::grid {

namespace {

ui::TAlignment toAlignment(platform::Alignment a)
{
    switch (a) {
    case platform::Alignment::Right:
        return ui::taRightJustify;
    case platform::Alignment::Center:
        return ui::taCenter;
    default:
        return ui::taLeftJustify;
    }
}

platform::Alignment fromAlignment(ui::TAlignment a)
{
    switch (a) {
    case ui::taRightJustify:
        return platform::Alignment::Right;
    case ui::taCenter:
        return platform::Alignment::Center;
    default:
        return platform::Alignment::Left;
    }
}

// Whether a text is one of the ";"-separated values of a line (letter case ignored).
bool inValueLine(const QString& line, const QString& text)
{
    // With the line "1;Y" the text "y" matches. Spaces are not trimmed, so "1; Y" would not match
    // it.
    const QStringList values = line.split(';');
    return std::any_of(values.begin(), values.end(),
                       [&](const QString& v) { return v.compare(text, Qt::CaseInsensitive) == 0; });
}

} // namespace

ui::TAlignment fieldAlignment(const platform::Field* field)
{
    return field ? toAlignment(field->alignment()) : ui::taLeftJustify;
}

// ---------------------------------------------------------------- column

TColumnEx::TColumnEx(TDBGridColumnsEx& collection)
    : collection_(&collection), title_(CreateTitle()), font_(fontOwner())
{
    designWidth_ = Width();
    // The link must exist before the footers, since both creation methods dereference it.
    footerLink_ = std::make_unique<TColumnFooterLink>(*this);
    footer_ = CreateFooter();
    footers_ = CreateFooters();
    // The callbacks capture this, so the column must stay at one address for as long as these
    // members can call them.
    editButtons_.SetOnChange([this] { Changed(); });
    dropDownSpecRow_.SetOnChange([this] { SpecRowChanged(); });
}

// Three callbacks serve the inherited font: whether the column has its own, how to fill in the
// default, and what to do once it is changed. The default takes the grid's font but the colour
// clDefault, so the text keeps following the grid's text colour.
InheritedFont::Owner TColumnEx::fontOwner()
{
    return {[this] { return Assigned(cvFont); },
            // Without a grid the own font is the default.
            [this](ui::Font& font) {
                if (const TCustomDBGridEx* g = Grid()) {
                    font.setQFont(g->Font());
                    font.setColor(ui::clDefault);
                }
            },
            [this] {
                setAssigned(cvFont);
                Changed();
            }};
}

std::unique_ptr<TColumnTitleEx> TColumnEx::CreateTitle()
{
    return std::make_unique<TColumnTitleEx>(*this);
}

std::unique_ptr<TColumnFooterEx> TColumnEx::CreateFooter()
{
    return std::make_unique<TColumnFooterEx>(*footerLink_);
}

std::unique_ptr<TColumnFootersEx> TColumnEx::CreateFooters()
{
    return std::make_unique<TColumnFootersEx>(*footerLink_);
}

TColumnEx::~TColumnEx() = default;

TCustomDBGridEx* TColumnEx::Grid() const
{
    return collection_->Grid();
}

int TColumnEx::Index() const
{
    return collection_->IndexOf(*this);
}

// True where the field itself should take a setting. SetAlignment() and SetReadOnly() then write
// to the field and return without setting the column's flag.
bool TColumnEx::isDefaultColumnOfActiveGrid()
{
    TCustomDBGridEx* g = Grid();
    return !persistent_ && g && g->DataLink().active() && Field();
}

void TColumnEx::SetIndex(int index)
{
    const int from = Index();
    if (index == from || index < 0 || index >= collection_->Count())
        return;
    TCustomDBGridEx* g = Grid();
    // A default column takes its field along: the field gets the index of the one now mapped at
    // the target place. This must happen before Move(), while the mapping still shows the old
    // order. If no field is mapped there, the column moves alone.
    if (!persistent_ && g && g->DataLink().active() && Field()) {
        if (platform::Field* target = g->DataLink().MappedField(index))
            Field()->setIndex(target->index());
    }
    collection_->Move(from, index);
    // Columns between the two places shift as well, so the report covers them all.
    Changed(true);
}

void TColumnEx::Changed(bool allColumns)
{
    collection_->Update(allColumns ? nullptr : this);
}

void TColumnEx::repaintGrid() const
{
    if (TCustomDBGridEx* g = Grid())
        g->invalidateGrid();
}

void TColumnEx::SetFieldName(const std::string& name)
{
    platform::Field* found = nullptr;
    TCustomDBGridEx* g = Grid();
    if (g && g->DataSet() && !name.empty())
        found = g->DataSet()->findField(name);
    // Stored before SetField(), which may replace it with the field's own name, or clear it when a
    // non-persistent column loses its field. A name that matches nothing stays on a column that
    // had no field, and Field() tries it again later.
    fieldName_ = name;
    SetField(found);
    designWidth_ = Width();
    Changed();
}

platform::Field* TColumnEx::Field()
{
    // A failed search is not remembered, so each call tries again until the data set can supply
    // the field. An inactive data set is searched only if its fields are not the default ones.
    // Binding here does not call Changed(), unlike SetField(): getters come this way, and a mere
    // read would otherwise start an update.
    if (!field_ && !fieldName_.empty()) {
        TCustomDBGridEx* g = Grid();
        platform::DataSet* ds = g ? g->DataSet() : nullptr;
        if (ds && (ds->active() || !ds->defaultFields())) {
            if (platform::Field* f = ds->findField(fieldName_)) {
                field_ = f;
                fieldName_ = f->name();
                RefreshFooterFields(*footer_, *footers_);
            }
        }
    }
    return field_;
}

void TColumnEx::SetField(platform::Field* field)
{
    if (field == field_)
        return;
    field_ = field;
    if (field)
        fieldName_ = field->name();
    // A non-persistent column lives off its field, so a new field discards the column's own
    // settings. field_ is already replaced at this point, which makes Width() measure by the new
    // field.
    if (!persistent_) {
        // Without this, Field() would find the old field again by its name.
        if (!field)
            fieldName_.clear();
        RestoreDefaults();
        designWidth_ = Width();
    }
    RefreshFooterFields(*footer_, *footers_);
    Changed();
}

ui::TAlignment TColumnEx::Alignment()
{
    if (Assigned(cvAlignment))
        return alignment_;
    platform::Field* f = Field();
    return f ? toAlignment(f->alignment()) : ui::taLeftJustify;
}

void TColumnEx::SetAlignment(ui::TAlignment alignment)
{
    if (isDefaultColumnOfActiveGrid()) {
        Field()->setAlignment(fromAlignment(alignment));
        return;
    }
    // An equal value is still stored while unassigned, since that detaches the column from its
    // field's alignment.
    if (Assigned(cvAlignment) && alignment == alignment_)
        return;
    alignment_ = alignment;
    setAssigned(cvAlignment);
    Changed();
}

ui::Color TColumnEx::Color() const
{
    if (Assigned(cvColor))
        return color_;
    TCustomDBGridEx* g = Grid();
    return g ? g->Color() : ui::clWindow;
}

void TColumnEx::SetColor(ui::Color color)
{
    if (Assigned(cvColor) && color == color_)
        return;
    color_ = color;
    setAssigned(cvColor);
    Changed();
}

bool TColumnEx::ReadOnly()
{
    // The column's own value wins even over a read-only grid: false assigned here gives false.
    // CanModifyCell() therefore asks the grid separately.
    if (Assigned(cvReadOnly))
        return readOnly_;
    TCustomDBGridEx* g = Grid();
    if (g && g->ReadOnly())
        return true;
    platform::Field* f = Field();
    return f && f->readOnly();
}

void TColumnEx::SetReadOnly(bool value)
{
    if (isDefaultColumnOfActiveGrid()) {
        Field()->setReadOnly(value);
        return;
    }
    if (Assigned(cvReadOnly) && value == readOnly_)
        return;
    readOnly_ = value;
    setAssigned(cvReadOnly);
    Changed();
}

bool TColumnEx::WordWrap()
{
    if (Assigned(cvWordWrap))
        return wordWrap_;
    platform::Field* f = Field();
    return f && (f->type() == platform::FieldType::String || f->type() == platform::FieldType::Memo);
}

void TColumnEx::SetWordWrap(bool value)
{
    // A stored layout's value is the column's own even where it equals the
    // default of the moment: the field that decides the default may not be
    // bound yet.
    const TCustomDBGridEx* g = Grid();
    const bool loading = g && g->Loading();
    if (Assigned(cvWordWrap) && value == wordWrap_)
        return;
    // A value equal to the default is not marked, so the column goes on following its field.
    // Setting true on a text field leaves the flag clear, and binding the column to a number field
    // later turns wrapping off.
    if (!Assigned(cvWordWrap) && value == WordWrap() && !loading) {
        Changed();
        return;
    }
    wordWrap_ = value;
    setAssigned(cvWordWrap);
    Changed();
}

ui::TImeMode TColumnEx::ImeMode() const
{
    if (Assigned(cvImeMode))
        return imeMode_;
    // Without a grid the member serves as the default, marked or not.
    const TCustomDBGridEx* grid = Grid();
    return grid ? grid->ImeMode() : imeMode_;
}

void TColumnEx::SetImeMode(ui::TImeMode mode)
{
    if (Assigned(cvImeMode) && mode == imeMode_)
        return;
    if (!Assigned(cvImeMode) && mode == ImeMode()) {
        Changed();
        return;
    }
    imeMode_ = mode;
    setAssigned(cvImeMode);
    Changed();
}

bool TColumnEx::Checkboxes()
{
    if (Assigned(cvCheckboxes))
        return checkboxes_;
    platform::Field* f = Field();
    return f && f->type() == platform::FieldType::Boolean;
}

void TColumnEx::SetCheckboxes(bool value)
{
    setInherited(cvCheckboxes, checkboxes_, value);
}

bool TColumnEx::EndEllipsis() const
{
    if (Assigned(cvEndEllipsis))
        return endEllipsis_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().EndEllipsis();
}

void TColumnEx::SetEndEllipsis(bool value)
{
    setInherited(cvEndEllipsis, endEllipsis_, value);
}

bool TColumnEx::ToolTips() const
{
    if (Assigned(cvToolTips))
        return toolTips_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().ToolTips;
}

void TColumnEx::SetToolTips(bool value)
{
    toolTips_ = value;
    setAssigned(cvToolTips);
}

int TColumnEx::EditButtonsWidth()
{
    TCustomDBGridEx* g = Grid();
    if (!g)
        return 0;
    const bool flat = g->Flat();
    const int standard = DefaultEditButtonWidth(flat);
    // If the standard width were 17 in a flat grid, a shown main button and two visible extra
    // buttons of widths 20 and 0 would take 17 + 21 + 17 = 55. A width of 0 stands for the
    // standard one, and hidden buttons take no room.
    int width = g->ShownButtonStyle(*this) != cbsNone ? standard : 0;
    for (int i = 0; i < editButtons_.Count(); ++i)
        if (const TEditButtonEx& b = editButtons_[i]; b.Visible())
            width += b.Width() > 0 ? b.Width() + (flat ? 1 : 0) : standard;
    return width;
}

bool TColumnEx::AlwaysShowEditButton() const
{
    if (Assigned(cvAlwaysShowEditButton))
        return alwaysShowEditButton_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().AlwaysShowEditButton();
}

void TColumnEx::SetAlwaysShowEditButton(bool value)
{
    setInherited(cvAlwaysShowEditButton, alwaysShowEditButton_, value);
}

std::string TColumnEx::LookupDisplayFields()
{
    if (Assigned(cvLookupDisplayFields))
        return lookupDisplayFields_;
    platform::Field* f = Field();
    return f ? f->lookup().lookupResultField : std::string();
}

void TColumnEx::SetLookupDisplayFields(const std::string& value)
{
    if (Assigned(cvLookupDisplayFields) && value == lookupDisplayFields_)
        return;
    // As with word wrap, a value equal to the field's lookup result is not made the column's own,
    // so a later change of the field still shows through.
    if (!Assigned(cvLookupDisplayFields) && value == LookupDisplayFields()) {
        Changed();
        return;
    }
    lookupDisplayFields_ = value;
    setAssigned(cvLookupDisplayFields);
    Changed();
}

int TColumnEx::DefaultWidth()
{
    TCustomDBGridEx* g = Grid();
    if (!g)
        return 64;
    platform::Field* f = Field();
    if (!f)
        return g->defaultColWidth();
    const QFont font = Font().qfont();
    const GridFontMetrics m = gridFontMetrics(font);
    // The measured width of "0" includes the overhang, which is taken off per character and added
    // once for the whole text. With a "0" of 7 pixels, no overhang and a display width of 10, the
    // result is 7 * 10 + 4 = 74.
    return (gridTextWidth(font, QStringLiteral("0")) - m.overhang) * f->displayWidth() + m.overhang + 4;
}

int TColumnEx::Width()
{
    return Assigned(cvWidth) ? width_ : DefaultWidth();
}

void TColumnEx::SetWidth(int width)
{
    // A width of -1 is ignored, so it can be passed on without effect.
    if (width == -1)
        return;
    TCustomDBGridEx* g = Grid();
    // A default column keeps its field's display width in step, except for
    // the widths the grid's own layout pass gives it (that would turn every
    // rebuild into a change of the data set's layout).
    if (!persistent_ && g && g->LayoutLock() == 0 && Field()) {
        const QFont font = Font().qfont();
        const GridFontMetrics m = gridFontMetrics(font);
        // At least 1, because it is the divisor below.
        const int zero = std::max(1, gridTextWidth(font, QStringLiteral("0")));
        // Roughly the reverse of DefaultWidth(), in whole characters. With a "0" of 7 pixels, an
        // average width of 6 and no overhang, 74 gives (74 + 3 - 3) / 7 = 10, and 80 gives 11.
        field_->setDisplayWidth((width + m.averageCharWidth / 2 - m.overhang - 3) / zero);
    }
    // DefaultWidth() already sees the display width just set. In the same example 74 equals the
    // new default and stays unassigned, while 80 meets a default of 7 * 11 + 4 = 81 and is stored
    // as the column's own.
    if (!Assigned(cvWidth) && width == DefaultWidth()) {
        Changed();
        return;
    }
    if (Assigned(cvWidth) && width == width_)
        return;
    width_ = width;
    setAssigned(cvWidth);
    // The maximum is applied first, so the minimum wins where the two conflict: a width of 80 with
    // a maximum of 60 and a minimum of 100 ends at 100. A maximum below 1 sets no limit.
    if (maxWidth_ >= 1 && width_ > maxWidth_)
        width_ = maxWidth_;
    if (minWidth_ > width_)
        width_ = minWidth_;
    Changed();
}

void TColumnEx::SetMinWidth(int width)
{
    if (width == minWidth_)
        return;
    minWidth_ = width;
    // Only a positive limit touches the width, and only when the present width lies outside it.
    // SetMaxWidth() works the same way from above.
    if (width > 0 && Width() < width)
        SetWidth(width);
}

void TColumnEx::SetMaxWidth(int width)
{
    if (width == maxWidth_)
        return;
    maxWidth_ = width;
    if (width > 0 && Width() > width)
        SetWidth(width);
}

// Returns the width within the limits and stores nothing; a limit of zero or less does not count.
int TColumnEx::BoundedWidth(int width) const
{
    if (minWidth_ > 0 && minWidth_ > width)
        return minWidth_;
    if (maxWidth_ > 0 && maxWidth_ < width)
        return maxWidth_;
    return width;
}

void TColumnEx::SetAutoFitColWidth(bool value)
{
    if (value == autoFitColWidth_)
        return;
    autoFitColWidth_ = value;
    TCustomDBGridEx* g = Grid();
    // In an auto-fitting grid, a column whose part in the fit changes starts again from
    // designWidth_. The width is left alone while the grid is loading or being designed.
    if (g && g->AutoFitColWidths() && !g->Loading() && !g->InDesign())
        SetWidth(designWidth_);
    Changed();
}

void TColumnEx::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    Changed(true);
}

void TColumnEx::SetButtonStyle(TColumnButtonStyleEx style)
{
    if (style == buttonStyle_)
        return;
    buttonStyle_ = style;
    Changed();
}

QStringList& TColumnEx::PickList()
{
    // Asking for the list creates it, so a non-null pickList_ does not mean there are lines;
    // PickListCount() tells that. The reference holds until ClearLists() drops the list, which
    // RestoreDefaults() also does.
    if (!pickList_)
        pickList_ = std::make_unique<QStringList>();
    return *pickList_;
}

const QStringList& TColumnEx::KeyList() const
{
    // One shared empty list answers for columns without keys, so a read does not allocate.
    static const QStringList none;
    return keyList_ ? *keyList_ : none;
}

void TColumnEx::SetKeyList(const QStringList& keys)
{
    if (keyList_)
        *keyList_ = keys;
    else
        keyList_ = std::make_unique<QStringList>(keys);
    repaintGrid();
}

void TColumnEx::SetNotInKeyListIndex(int index)
{
    if (index == notInKeyListIndex_)
        return;
    notInKeyListIndex_ = index;
    repaintGrid();
}

ui::ImageList* TColumnEx::ImageList() const
{
    return imageList_.data();
}

void TColumnEx::SetImageList(ui::ImageList* images)
{
    if (images == imageList_.data())
        return;
    imageList_ = images;
    repaintGrid();
}

void TColumnEx::SetOnGetCellParams(TGetColCellParamsEventEx handler)
{
    onGetCellParams_ = std::move(handler);
    repaintGrid();
}

void TColumnEx::ClearLists()
{
    pickList_.reset();
    keyList_.reset();
}

// The order of the tests sets the priority. Checkboxes win over everything else, so a boolean
// field with a key list still shows a box unless checkboxes are switched off. With keys present,
// an image list wins over pick lines, and keys with neither leave the column plain.
TColumnKind TColumnEx::ColumnKind()
{
    if (Checkboxes())
        return ckCheckboxes;
    if (platform::Field* f = Field(); f && f->isLookup())
        return ckLookup;
    if (PickListCount() > 0 && KeyListCount() == 0)
        return ckPickList;
    if (KeyListCount() > 0 && imageList_)
        return ckKeyImageList;
    // "Has a pick list" means lines in it: an empty list made by an earlier
    // read must not change what the column is.
    if (KeyListCount() > 0 && PickListCount() > 0)
        return ckKeyPickList;
    return ckPlain;
}

std::string TColumnEx::DisplayText()
{
    platform::Field* f = Field();
    // An image column has no text, as the picture stands for the value.
    if (!f || ColumnKind() == ckKeyImageList)
        return {};
    if (KeyListCount() > 0) {
        // Keys and pick lines pair up by position: with keys "1", "2" and lines "Open", "Closed",
        // the field text "2" shows "Closed". A key without a line at its position shows nothing.
        // An unknown key uses the line at notInKeyListIndex_ if there is one, otherwise it shows
        // nothing too.
        const int i = static_cast<int>(keyList_->indexOf(QString::fromStdString(f->text())));
        if (i >= 0)
            return i < PickListCount() ? (*pickList_)[i].toStdString() : std::string();
        if (notInKeyListIndex_ >= 0 && notInKeyListIndex_ < PickListCount())
            return (*pickList_)[notInKeyListIndex_].toStdString();
        return {};
    }
    TCustomDBGridEx* g = Grid();
    // A drawn memo shows its whole content; UpdateDataValues() writes it back by the matching
    // setAsString().
    if (g && g->DrawMemoText() && f->type() == platform::FieldType::Memo)
        return f->asString();
    // The special row's text can stand in for the looked-up text. The decision rests on the values
    // of the key fields, since the lookup field itself holds just the result; notFound is handed
    // over as a function to be run on demand.
    if (f->isLookup() && dropDownSpecRow_.Visible()) {
        // Our lookup fields keep the text they found: an empty one found nothing.
        const auto notFound = [f] {
            const platform::DataSet* list = f->lookup().lookupDataSet;
            return list != nullptr && list->active() && f->isNull();
        };
        if (SpecRowStandsFor(FieldsKeyValue(f->dataSet().fieldsByNames(f->lookup().keyFields)), notFound))
            return SpecRowText();
    }
    return f->displayText();
}

TCheckBoxState TColumnEx::GetCheckboxState()
{
    platform::Field* f = Field();
    if (!f)
        return cbUnchecked;
    // Null is tested before the type, so an empty boolean field is grayed and not unchecked.
    if (f->isNull())
        return cbGrayed;
    if (f->type() == platform::FieldType::Boolean)
        return f->asBoolean() ? cbChecked : cbUnchecked;
    // The first key line lists the checked values and the second the unchecked ones, so both are
    // needed. With "1;Y" and "0;N", the text "y" is checked, "n" is unchecked and "2" is grayed.
    if (KeyListCount() < 2)
        return cbGrayed;
    const QString text = QString::fromStdString(f->text());
    if (inValueLine((*keyList_)[0], text))
        return cbChecked;
    if (inValueLine((*keyList_)[1], text))
        return cbUnchecked;
    return cbGrayed;
}

void TColumnEx::SetCheckboxState(TCheckBoxState state)
{
    platform::Field* f = Field();
    if (!f)
        return;
    if (state == cbGrayed) {
        UpdateDataValues({}, platform::FieldValue{}, false);
        return;
    }
    if (f->type() == platform::FieldType::Boolean) {
        UpdateDataValues({}, platform::FieldValue{state == cbChecked}, false);
        return;
    }
    const int line = state == cbChecked ? 0 : 1;
    std::string value;
    // The first value of the line is the one written: checking with "1;Y" stores "1", although "Y"
    // would read back as checked as well.
    if (line < KeyListCount())
        value = (*keyList_)[line].split(';').first().toStdString();
    UpdateDataValues({}, platform::FieldValue{value}, false);
}

void TColumnEx::StepFieldValue(double step, const std::string* currentText)
{
    // Passing false asks for permission without switching the data set to edit.
    if (!CanModifyCell(false))
        return;
    platform::Field* f = Field();
    const bool forward = step == 1.0;
    // A caller may hand in the text to step from, such as one not yet in the field; list steps
    // then start from it.
    const QString current = QString::fromStdString(currentText ? *currentText : f->text());
    // The next or previous line of a list, going round at its ends.
    const auto walk = [&](const QStringList& lines, bool& wrapped) {
        const int n = static_cast<int>(lines.size());
        const int i = static_cast<int>(lines.indexOf(current));
        wrapped = forward ? (i < 0 || i == n - 1) : (i <= 0);
        return forward ? (wrapped ? 0 : i + 1) : (wrapped ? n - 1 : i - 1);
    };
    bool wrapped = false;
    switch (ColumnKind()) {
    case ckCheckboxes:
        // A grayed box becomes checked, as does an unchecked one.
        SetCheckboxState(GetCheckboxState() == cbChecked ? cbUnchecked : cbChecked);
        return;
    case ckKeyPickList:
    case ckKeyImageList: {
        const int next = walk(*keyList_, wrapped);
        // The key is what the field stores; DisplayText() or GetImageIndex() translates it for the
        // cell.
        UpdateDataValues({}, platform::FieldValue{(*keyList_)[next].toStdString()}, false);
        return;
    }
    case ckPickList: {
        const int next = walk(*pickList_, wrapped);
        const std::string text = (*pickList_)[next].toStdString();
        if (wrapped)
            f->setText(text);
        else
            UpdateDataValues(text, {}, true);
        return;
    }
    case ckLookup:
        stepLookupValue(forward);
        return;
    case ckPlain:
        break;
    }
    using platform::FieldType;
    switch (f->type()) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency: {
        // The base of a null field is chosen so that the first step lands on 0: with a step of 1,
        // -1 + 1.
        const double base = f->isNull() ? -step : f->asFloat();
        UpdateDataValues({}, platform::FieldValue{base + step}, false);
        return;
    }
    default:
        return;
    }
}

int TColumnEx::GetImageIndex()
{
    if (ColumnKind() != ckKeyImageList)
        return -1;
    const int i = static_cast<int>(keyList_->indexOf(QString::fromStdString(Field()->text())));
    return i >= 0 ? i : notInKeyListIndex_;
}

// Fills in the column's own view of the field's current value. The caller runs it before
// GetColCellParams(), whose handler may then change the result; the other way round the handler's
// changes would be overwritten.
void TColumnEx::FillColCellParams(TColCellParamsEx& params)
{
    // The column does not know which cell is meant, so position and state are reset for the caller
    // to fill in. Highlight is cleared too, or a reused structure would carry over another cell's
    // marked words.
    params.Col = -1;
    params.Row = -1;
    params.State = 0;
    params.Font = Font();
    params.Background = Color();
    params.Alignment = Alignment();
    params.ImageIndex = GetImageIndex();
    params.Text = DisplayText();
    params.CheckboxState = GetCheckboxState();
    params.ReadOnly = ReadOnly();
    params.Highlight = nullptr;
}

void TColumnEx::GetColCellParams(bool editMode, TColCellParamsEx& params)
{
    if (onGetCellParams_)
        onGetCellParams_(*this, editMode, params);
}

bool TColumnEx::CanModifyCell(bool tryEdit)
{
    TCustomDBGridEx* g = Grid();
    bool result = true;
    if (g) {
        // Asked of the grid itself, because a column with its own ReadOnly value of false hides
        // the grid's setting.
        if (g->ReadOnly())
            result = false;
        else if (!g->DataLink().active())
            result = false;
        else
            result = !g->DataLink().readOnly();
    }
    platform::Field* f = Field();
    result = result && !ReadOnly() && f;
    // Editing a lookup field really changes its key fields, so each of them must accept changes.
    // The first key then takes the field's place in the checks below; it is also the one
    // UpdateDataValues() writes.
    if (result && f->isLookup()) {
        const auto keys = f->dataSet().fieldsByNames(f->lookup().keyFields);
        result = !keys.empty() &&
                 std::all_of(keys.begin(), keys.end(), [](platform::Field* k) { return k->canModify(); });
        if (result)
            f = keys.front();
    }
    if (result) {
        result = f->canModify();
        // A blob can take typed text only through its own onSetText handler, or as a memo whose
        // text the grid draws.
        if (result && platform::isBlobType(f->type()))
            result = static_cast<bool>(f->onSetText) ||
                     (f->type() == platform::FieldType::Memo && g && g->DrawMemoText());
        if (result && g)
            result = g->CanEditNow();
    }
    if (result && tryEdit && g) {
        g->DataLink().edit();
        // The data set may refuse to enter edit state, so Modified is set only once editing()
        // confirms it.
        if (g->DataLink().editing())
            g->DataLink().Modified = true;
    }
    return result;
}

// Writes one edited value, as text when useText is set and as a typed value otherwise.
// OnUpdateData runs first and can end the write by setting handled, before the field is touched.
// The field is looked up after the handler, so one bound in the meantime is the one written.
void TColumnEx::UpdateDataValues(const std::string& text, const platform::FieldValue& value, bool useText)
{
    TCustomDBGridEx* g = Grid();
    if (!g)
        return;
    std::string t = text;
    platform::FieldValue v = value;
    bool handled = false;
    if (OnUpdateData) {
        OnUpdateData(*this, t, v, useText, handled);
        if (handled)
            return;
    }
    platform::Field* f = Field();
    if (!f)
        return;
    if (!useText) {
        if (f->isLookup() && !f->lookup().keyFields.empty()) {
            const auto keys = f->dataSet().fieldsByNames(f->lookup().keyFields);
            // The value given for a lookup field is a key, so it goes to the first key field and
            // not to the lookup field.
            if (!keys.empty())
                keys.front()->setValue(v);
        } else {
            f->setValue(v);
        }
    } else if (f->type() == platform::FieldType::Memo && g->DrawMemoText()) {
        f->setAsString(t);
    } else {
        f->setText(t);
    }
}

void TColumnEx::RestoreDefaults()
{
    // Read before the flags are cleared: the loss of an own font is reported for all columns,
    // other resets for this one alone.
    const bool fontWasAssigned = Assigned(cvFont);
    title_->RestoreDefaults();
    // Clearing the flags is enough to bring the defaults back; the stored values remain but are
    // ignored until they are assigned again. Settings without a flag, such as visibility and the
    // width limits, are kept.
    assigned_.reset();
    ClearLists();
    buttonStyle_ = cbsAuto;
    Changed(fontWasAssigned);
}

} // namespace vendrok::grid
