/*
 * Copies one window's found-word marking field by field into the grid's highlight type, turning
 * the UTF-8 words into a QStringList and handing them over through the setter in one go.
 */
#include "app/table_search/found_words_paint.h"

#include <QStringList>

namespace vendrok::app {

grid::SearchHighlight gridHighlight(const FoundWordsHighlight& highlight)
{
    grid::SearchHighlight out;
    out.HighlightOn = highlight.on;
    out.HighlightFontOn = highlight.fontOn;
    out.HighlightBackOn = highlight.backOn;
    out.HighlightFontColor = highlight.fontColor;
    out.HighlightBackColor = highlight.backColor;
    QStringList words;
    for (const std::string& word : highlight.words)
        words << QString::fromStdString(word);
    out.setHighlightWords(words);
    return out;
}

} // namespace vendrok::app
