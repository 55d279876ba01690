#pragma once

#include "grid/footers/column_footer_ex.h"

namespace vendrok::grid {

class TColumnEx;

// A column as its footers see it: its field name, its grid's sum list,
// footer colour and font, and the grid's footer repaint.
class TColumnFooterLink : public FooterColumnLink {
public:
    explicit TColumnFooterLink(TColumnEx& column) : column_(column) {}

    const std::string& columnFieldName() const override;
    TDBSumListProducer* gridSumList() const override;
    ui::TAlignment defaultFooterAlignment() const override;
    ui::Color defaultFooterColor() const override;
    QFont defaultFooterFont() const override;
    void footerChanged(bool allColumns) override;
    void invalidateFooter() override;

private:
    TColumnEx& column_;
};

} // namespace vendrok::grid
