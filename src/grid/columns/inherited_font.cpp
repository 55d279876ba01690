#include "grid/columns/inherited_font.h"

#include <utility>

namespace vendrok::grid {

namespace {

// Holds the font's notices back for the life of the object.
class QuietFont {
public:
    explicit QuietFont(bool& quiet) : quiet_(quiet) { quiet_ = true; }
    ~QuietFont() { quiet_ = false; }
    QuietFont(const QuietFont&) = delete;
    QuietFont& operator=(const QuietFont&) = delete;

private:
    bool& quiet_;
};

} // namespace

InheritedFont::InheritedFont(Owner owner) : owner_(std::move(owner))
{
    // Until it has a colour of its own the text takes the grid's.
    font_.setColor(ui::clDefault);
    font_.setOnChange([this] {
        if (!quiet_)
            owner_.changed();
    });
}

void InheritedFont::refresh() const
{
    if (owner_.assigned())
        return;
    const QuietFont quiet(quiet_);
    owner_.takeDefault(font_);
}

const ui::Font& InheritedFont::font() const
{
    refresh();
    return font_;
}

ui::Font& InheritedFont::font()
{
    refresh();
    return font_;
}

void InheritedFont::changeAndReport(const std::function<void(ui::Font&)>& change)
{
    refresh();
    {
        const QuietFont quiet(quiet_);
        change(font_);
    }
    owner_.changed();
}

void InheritedFont::setQFont(const QFont& font)
{
    changeAndReport([&](ui::Font& f) { f.setQFont(font); });
}

void InheritedFont::assign(const ui::Font& font)
{
    changeAndReport([&](ui::Font& f) { f.Assign(font); });
}

} // namespace vendrok::grid
