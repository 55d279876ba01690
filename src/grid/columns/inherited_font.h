#pragma once

#include "platform/ui/text/font.h"

#include <QFont>

#include <functional>

namespace vendrok::grid {

// The font object of a column or of its title. Until it is assigned it reads
// its default anew whenever it is read; a change made through it (face,
// size, style or colour) assigns it, and from then on it keeps what it has.
// Bringing it up to its default sends no notice.
class InheritedFont {
public:
    struct Owner {
        // Whether the font holds an own value.
        std::function<bool()> assigned;
        // Brings the font to its default (or leaves it, as a font without a
        // default keeps its own).
        std::function<void(ui::Font& font)> takeDefault;
        // The font was changed through the object: assign it and report.
        std::function<void()> changed;
    };

    explicit InheritedFont(Owner owner);
    InheritedFont(const InheritedFont&) = delete;
    InheritedFont& operator=(const InheritedFont&) = delete;

    const ui::Font& font() const;
    ui::Font& font();
    // The face, size and style; the colour stays. Assigns the font.
    void setQFont(const QFont& font);
    // The whole font, colour included. Assigns the font.
    void assign(const ui::Font& font);

private:
    void refresh() const;
    // Changes the font without a notice, then reports it once.
    void changeAndReport(const std::function<void(ui::Font&)>& change);

    Owner owner_;
    mutable ui::Font font_;
    mutable bool quiet_ = false;
};

} // namespace vendrok::grid
