/*
 * Works out word-wrapped lines from plain text alone, without the memo widget. displayedLines is
 * the base: displayedLineTexts cuts its ranges out of the text, and dropLinesBeyond calls it again
 * after each removal, since a removal can change the wrapping of what follows.
 */
#include "app/message_editor/message_text_lines.h"

namespace vendrok::app {

std::vector<DisplayedLine> displayedLines(const QString& text, int columns)
{
    std::vector<DisplayedLine> lines;
    int start = 0;
    const int size = static_cast<int>(text.size());
    while (true) {
        const int end = [&] {
            const auto at = text.indexOf(QLatin1Char('\n'), start);
            return at < 0 ? size : static_cast<int>(at);
        }();
        int pos = start;
        while (end - pos > columns) {
            int breakAt = -1;
            // The search starts one past the width, so a blank there hangs over the edge. With 5
            // columns, "abcde fgh" gives a line of 6 and then "fgh", while "abcdefgh" breaks hard
            // after 5.
            for (int i = pos + columns; i > pos; --i)
                if (text[i] == QLatin1Char(' ')) {
                    breakAt = i;
                    break;
                }
            const int length = breakAt > pos ? breakAt - pos + 1 : columns;
            lines.push_back({pos, length, false});
            pos += length;
        }
        lines.push_back({pos, end - pos, end < size});
        if (end >= size)
            break;
        start = end + 1;
    }
    return lines;
}

QStringList displayedLineTexts(const QString& text, int columns)
{
    QStringList texts;
    for (const DisplayedLine& line : displayedLines(text, columns))
        texts << text.mid(line.start, line.length);
    return texts;
}

QString dropLinesBeyond(const QString& text, int columns, int cap, int& caret)
{
    QString result = text;
    while (true) {
        const auto lines = displayedLines(result, columns);
        if (static_cast<int>(lines.size()) <= cap)
            break;
        const auto index = static_cast<std::size_t>(cap);
        const DisplayedLine& line = lines[index];
        int from = line.start;
        int to = line.start + line.length;
        // With cap 2, "a\nb\nc" loses the break before "c" too and becomes "a\nb"; otherwise an
        // empty third line would remain and the loop would not end.
        if (line.lineBreak)
            ++to;
        else if (index + 1 == lines.size() && lines[index - 1].lineBreak)
            --from; // the last line goes with the break before it
        result.remove(from, to - from);
        if (caret > from)
            caret = std::max(from, caret - (to - from));
    }
    caret = std::min<int>(caret, result.size());
    return result;
}

int memoLength(const QString& text)
{
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

} // namespace vendrok::app
