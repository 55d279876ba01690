#pragma once

namespace vendrok::grid {

// The look of an edit button.
enum TEditButtonStyleEx { ebsDropDownEx, ebsEllipsisEx, ebsGlyphEx, ebsUpDownEx, ebsPlusEx, ebsMinusEx };

// The painter's kind for a style; -1 for a glyph button, whose picture is drawn.
int EditButtonPaintKind(TEditButtonStyleEx style);

} // namespace vendrok::grid
