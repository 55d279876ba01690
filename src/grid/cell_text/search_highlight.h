#pragma once

#include "platform/ui/color.h"

#include <QStringList>

namespace vendrok::grid {

// The context search's highlighting, one set for the whole program: the
// table window writes it, the cell writer reads it for every data cell.
class SearchHighlight {
public:
    bool HighlightOn = false;
    bool HighlightFontOn = false;
    bool HighlightBackOn = false;
    ui::Color HighlightFontColor = 0;
    ui::Color HighlightBackColor = 0;
    // The cell about to be written belongs to the searched column.
    bool HighlightThisCell = false;

    // The words to find, upper-cased here once (with the same letter-by-letter
    // rule as the cell texts); empty words are dropped, as they would match
    // every text at its start.
    const QStringList& HighlightWords() const { return words_; }
    void setHighlightWords(const QStringList& words);

    // Whether the next data cell is to be searched.
    bool active() const { return HighlightOn && HighlightThisCell && !words_.isEmpty(); }

private:
    QStringList words_;
};

SearchHighlight& searchHighlight();

// The text in upper case, letter by letter, so that it keeps its length and
// every position in it is the same position in the text ("ß" stays one
// letter).
QString upperCaseKeepingLength(const QString& text);

} // namespace vendrok::grid
