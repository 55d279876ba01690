#pragma once

#include "grid/clipboard/clipboard_grid.h"
#include "grid/footers/footer_value_text.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

#include <QFont>

#include <memory>
#include <string>
#include <vector>

namespace vendrok::grid {

class TDBSum;
class TDBSumListProducer;

// What a footer needs of its column. The grid's column implements it.
class FooterColumnLink {
public:
    virtual ~FooterColumnLink() = default;
    virtual const std::string& columnFieldName() const = 0;
    // The grid's sum list; none while the column is in no grid.
    virtual TDBSumListProducer* gridSumList() const = 0;
    // The defaults while a property is not assigned: the field's alignment,
    // the grid's footer colour and font.
    virtual ui::TAlignment defaultFooterAlignment() const = 0;
    virtual ui::Color defaultFooterColor() const = 0;
    virtual QFont defaultFooterFont() const = 0;
    // The column's change notice (of all columns when the font changed).
    virtual void footerChanged(bool allColumns) = 0;
    // Repaints the grid's footer rows.
    virtual void invalidateFooter() {}
};

// One footer cell of a column: what it shows and how. A sum, average or
// count keeps its own item in the grid's sum list, made, changed and freed
// to match (EnsureSumItem).
class TColumnFooterEx {
public:
    explicit TColumnFooterEx(FooterColumnLink& column);
    ~TColumnFooterEx();
    TColumnFooterEx(const TColumnFooterEx&) = delete;
    TColumnFooterEx& operator=(const TColumnFooterEx&) = delete;

    ui::TAlignment Alignment() const;
    void SetAlignment(ui::TAlignment alignment);
    ui::Color Color() const;
    void SetColor(ui::Color color);
    QFont Font() const;
    void SetFont(const QFont& font);
    bool EndEllipsis() const { return endEllipsis_; }
    void SetEndEllipsis(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    const std::string& Value() const { return value_; }
    void SetValue(const std::string& value);
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    TFooterValueType ValueType() const { return valueType_; }
    void SetValueType(TFooterValueType type);

    bool alignmentAssigned() const { return assigned_ & kAlignment; }
    bool colorAssigned() const { return assigned_ & kColor; }
    bool fontAssigned() const { return assigned_ & kFont; }

    // Whether the stored settings should keep a property (assigned and not
    // the default).
    bool storesAlignment() const
    {
        return alignmentAssigned() && alignment_ != column_.defaultFooterAlignment();
    }
    bool storesColor() const { return colorAssigned() && color_ != column_.defaultFooterColor(); }

    void EnsureSumItem();
    void RestoreDefaults();
    void Assign(const TColumnFooterEx& other);
    TDBSum* SumItem() const { return sumItem_; }
    FooterDefinition definition() const;

private:
    enum : unsigned { kAlignment = 1, kColor = 2, kFont = 4 };
    void freeSumItem();

    FooterColumnLink& column_;
    unsigned assigned_ = 0;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    ui::Color color_ = ui::clWindow;
    QFont font_;
    bool endEllipsis_ = false;
    bool wordWrap_ = false;
    std::string value_;
    std::string fieldName_;
    TFooterValueType valueType_ = fvtNon;
    TDBSum* sumItem_ = nullptr;
    TDBSumListProducer* sumOwner_ = nullptr; // the list the item lives in
};

// A column's footers, one per footer row.
class TColumnFootersEx {
public:
    explicit TColumnFootersEx(FooterColumnLink& column) : column_(column) {}

    TColumnFooterEx& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    TColumnFooterEx& operator[](int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    void Clear() { items_.clear(); }

private:
    FooterColumnLink& column_;
    std::vector<std::unique_ptr<TColumnFooterEx>> items_;
};

// The footer of footer row i: the collection's item when there is one, else
// the column's single footer.
TColumnFooterEx& GetFooter(int row, TColumnFooterEx& footer, const TColumnFootersEx& footers);
// Brings every footer's sum item in line, the single footer first; run when
// the column's field changes.
void RefreshFooterFields(TColumnFooterEx& footer, const TColumnFootersEx& footers);

} // namespace vendrok::grid
