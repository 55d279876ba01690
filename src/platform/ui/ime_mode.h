#pragma once

class QWidget;

namespace vendrok::ui {

// How a control wants typed text composed by the system's input method.
enum TImeMode {
    imDisable,  // no input method: keys arrive as the keyboard gives them
    imClose,    // the input method closed
    imOpen,     // the input method open
    imDontCare, // as the input method is
    imSAlpha,   // half-width Latin letters
    imAlpha,    // full-width Latin letters
    imHira,     // Hiragana
    imSKata,    // half-width Katakana
    imKata,     // full-width Katakana
    imChinese,  // Chinese
    imSHanguel, // half-width Hangul
    imHanguel   // full-width Hangul
};

// Gives a control the input-method settings a mode stands for: imDisable
// switches composition off, the Latin modes ask for Latin input; the
// other modes only keep the input method on, as Qt cannot open or close it
// nor pick its script.
void applyImeMode(QWidget& widget, TImeMode mode);

} // namespace vendrok::ui
