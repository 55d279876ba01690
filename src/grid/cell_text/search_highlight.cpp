/*
 * Prepares search words and cell texts for matching without regard to case. Both must pass through
 * upperCaseKeepingLength, so that a plain comparison works and a match's position also holds in
 * the original text.
 */
#include "grid/cell_text/search_highlight.h"

namespace vendrok::grid {

void SearchHighlight::setHighlightWords(const QStringList& words)
{
    words_.clear();
    for (const QString& word : words)
        if (!word.isEmpty())
            words_ << upperCaseKeepingLength(word);
}

QString upperCaseKeepingLength(const QString& text)
{
    QString out = text;
    const int n = static_cast<int>(out.size());
    QChar* data = out.data();
    for (int i = 0; i < n; ++i) {
        const QChar c = data[i];
        // A surrogate pair is converted as one character and stays unchanged if its upper case
        // would need only one unit, which would shorten the text.
        if (c.isHighSurrogate() && i + 1 < n && data[i + 1].isLowSurrogate()) {
            const char32_t up = QChar::toUpper(QChar::surrogateToUcs4(c, data[i + 1]));
            if (QChar::requiresSurrogates(up)) {
                data[i] = QChar(QChar::highSurrogate(up));
                data[i + 1] = QChar(QChar::lowSurrogate(up));
            }
            ++i;
            continue;
        }
        const char32_t up = QChar::toUpper(static_cast<char32_t>(c.unicode()));
        if (!QChar::requiresSurrogates(up))
            data[i] = QChar(static_cast<char16_t>(up));
    }
    return out;
}

} // namespace vendrok::grid
