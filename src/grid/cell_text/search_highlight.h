#pragma once

#include "platform/ui/color.h"

#include <QStringList>

namespace vendrok::grid {

// The words a search found, to be marked in the cells that show them: each
// table window keeps its own and hands it to the cells of its searched
// column through their parameters (TColCellParamsEx::Highlight).
class SearchHighlight {
public:
    bool HighlightOn = false;
    bool HighlightFontOn = false;
    bool HighlightBackOn = false;
    ui::Color HighlightFontColor = 0;
    ui::Color HighlightBackColor = 0;

    // The words to find, upper-cased here once (with the same letter-by-letter
    // rule as the cell texts); empty words are dropped, as they would match
    // every text at its start.
    const QStringList& HighlightWords() const { return words_; }
    void setHighlightWords(const QStringList& words);

    // Whether a cell given this is searched for the words.
    bool active() const { return HighlightOn && !words_.isEmpty(); }

private:
    QStringList words_;
};

// The text in upper case, letter by letter, so that it keeps its length and
// every position in it is the same position in the text ("ß" stays one
// letter).
QString upperCaseKeepingLength(const QString& text);

} // namespace vendrok::grid
