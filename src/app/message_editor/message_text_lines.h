#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vendrok::app {

// The lines a message text shows as in a memo of fixed-width characters with
// word wrap: each paragraph wraps after the last blank that fits the width
// (the blank stays on the line), or hard at the width when a word is longer.
struct DisplayedLine {
    int start = 0;          // offset in the text
    int length = 0;         // characters, without the line break
    bool lineBreak = false; // a line break follows (not a wrap)
};

std::vector<DisplayedLine> displayedLines(const QString& text, int columns);
QStringList displayedLineTexts(const QString& text, int columns);

// The text with the displayed lines beyond `cap` removed, one by one from the
// first beyond the cap, as the memo drops them; `caret` is kept within it.
QString dropLinesBeyond(const QString& text, int columns, int cap, int& caret);

// The characters the memo counts: a line break counts two.
int memoLength(const QString& text);

} // namespace vendrok::app
