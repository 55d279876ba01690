/*
 * Keeps the display settings of a column's footer cells and ties each summing footer to an item in
 * the grid's sum list. Alignment, colour and font come from the column until they are assigned,
 * which a bit per property records. Setters notify the column, and a change of value type or field
 * name first brings the sum item in line through EnsureSumItem. The free functions pick the footer
 * for a row and refresh all of a column's footers.
 */
#include "grid/footers/column_footer_ex.h"

#include "grid/footers/db_sum_list_producer.h"

namespace vendrok::grid {

TColumnFooterEx::TColumnFooterEx(FooterColumnLink& column)
    : column_(column), font_(column.defaultFooterFont())
{
    column_.invalidateFooter();
}

TColumnFooterEx::~TColumnFooterEx()
{
    // The column is held by reference and used here, so it must outlive its footers.
    column_.invalidateFooter();
    freeSumItem();
}

ui::TAlignment TColumnFooterEx::Alignment() const
{
    return alignmentAssigned() ? alignment_ : column_.defaultFooterAlignment();
}

void TColumnFooterEx::SetAlignment(ui::TAlignment alignment)
{
    // An equal value is skipped only once assigned; the first call must set the bit even if the
    // value matches the stored one.
    if (alignmentAssigned() && alignment == alignment_)
        return;
    alignment_ = alignment;
    assigned_ |= kAlignment;
    column_.footerChanged(false);
}

ui::Color TColumnFooterEx::Color() const
{
    return colorAssigned() ? color_ : column_.defaultFooterColor();
}

void TColumnFooterEx::SetColor(ui::Color color)
{
    if (colorAssigned() && color == color_)
        return;
    color_ = color;
    assigned_ |= kColor;
    column_.footerChanged(false);
}

QFont TColumnFooterEx::Font() const
{
    return fontAssigned() ? font_ : column_.defaultFooterFont();
}

void TColumnFooterEx::SetFont(const QFont& font)
{
    font_ = font;
    assigned_ |= kFont;
    // True asks for the notice to reach all columns, as a font change affects more than this one.
    column_.footerChanged(true);
}

void TColumnFooterEx::SetEndEllipsis(bool value)
{
    endEllipsis_ = value;
    column_.footerChanged(false);
}

void TColumnFooterEx::SetWordWrap(bool value)
{
    wordWrap_ = value;
    column_.footerChanged(false);
}

void TColumnFooterEx::SetValue(const std::string& value)
{
    value_ = value;
    column_.footerChanged(false);
}

void TColumnFooterEx::SetFieldName(const std::string& name)
{
    fieldName_ = name;
    EnsureSumItem();
    column_.footerChanged(false);
}

void TColumnFooterEx::SetValueType(TFooterValueType type)
{
    if (type == valueType_)
        return;
    valueType_ = type;
    EnsureSumItem();
    column_.footerChanged(false);
}

void TColumnFooterEx::freeSumItem()
{
    // Removal goes through the list that holds the item, which may no longer be the one the column
    // reports.
    if (sumItem_ != nullptr && sumOwner_ != nullptr)
        sumOwner_->SumCollection().Remove(*sumItem_);
    sumItem_ = nullptr;
    sumOwner_ = nullptr;
}

void TColumnFooterEx::EnsureSumItem()
{
    TDBSumListProducer* list = column_.gridSumList();
    // Without a list nothing is touched, so an item made earlier stays where it is.
    if (list == nullptr)
        return;
    if (sumItem_ != nullptr && sumOwner_ != list)
        freeSumItem(); // the column moved to another grid
    // An empty field name means the footer works on the column's own field.
    const std::string& sumField = fieldName_.empty() ? column_.columnFieldName() : fieldName_;
    auto define = [&](TDBSum& sum) {
        switch (valueType_) {
        case fvtSum:
        case fvtAvg:
            sum.SetGroupOperation(valueType_ == fvtSum ? goSum : goAvg);
            sum.SetFieldName(sumField);
            break;
        case fvtCount:
            sum.SetGroupOperation(goCount);
            // With no field named, the count covers all records instead of skipping null values.
            sum.SetFieldName({});
            break;
        default:
            break;
        }
    };
    const bool summed = valueType_ == fvtSum || valueType_ == fvtAvg || valueType_ == fvtCount;
    if (sumItem_ != nullptr) {
        if (summed)
            define(*sumItem_);
        else
            freeSumItem();
        return;
    }
    if (!summed)
        return;
    TDBSumCollection& sums = list->SumCollection();
    // Adding the item and setting its operation and field would each recalculate; the bracket
    // leaves one recalculation at the end, when the definition is complete.
    sums.BeginUpdate();
    sumItem_ = &sums.Add();
    sumOwner_ = list;
    define(*sumItem_);
    sums.EndUpdate();
}

void TColumnFooterEx::RestoreDefaults()
{
    // Read before the bits are cleared, since afterwards it would be false and the other columns
    // would miss the font change.
    const bool hadFont = fontAssigned();
    assigned_ = 0;
    font_ = column_.defaultFooterFont();
    column_.footerChanged(hadFont);
}

void TColumnFooterEx::Assign(const TColumnFooterEx& other)
{
    // Properties the other footer has not assigned are passed over, so this one keeps its own
    // assignment for them.
    if (other.alignmentAssigned())
        SetAlignment(other.alignment_);
    if (other.colorAssigned())
        SetColor(other.color_);
    if (other.fontAssigned())
        SetFont(other.font_);
    SetEndEllipsis(other.endEllipsis_);
    SetValueType(other.valueType_);
    SetFieldName(other.fieldName_);
    SetValue(other.value_);
    SetWordWrap(other.wordWrap_);
}

FooterDefinition TColumnFooterEx::definition() const
{
    return {valueType_, fieldName_, column_.columnFieldName(), value_};
}

TColumnFooterEx& TColumnFootersEx::Add()
{
    // Each footer has its own allocation, so references handed out earlier survive growth of the
    // vector.
    items_.push_back(std::make_unique<TColumnFooterEx>(column_));
    return *items_.back();
}

TColumnFooterEx& GetFooter(int row, TColumnFooterEx& footer, const TColumnFootersEx& footers)
{
    // With two footers, rows 0 and 1 use them, while row 2 or a negative row gets the single
    // footer.
    return row >= 0 && row < footers.Count() ? footers[row] : footer;
}

void RefreshFooterFields(TColumnFooterEx& footer, const TColumnFootersEx& footers)
{
    footer.EnsureSumItem();
    for (int i = 0; i < footers.Count(); ++i)
        footers[i].EnsureSumItem();
}

} // namespace vendrok::grid
