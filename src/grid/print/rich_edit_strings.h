#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QTextDocument;

namespace vendrok::grid {

// The lines of a rich text: the texts the grid printer prints before and
// after the grid. Its lines are the document's paragraphs (a last empty one
// not counted); it streams as RTF (plain Windows-1251 text with PlainText),
// and a stream that is no RTF this program reads is taken as plain text.
// Indexes outside the lines read as empty and change nothing.
// Failures raise OutOfResourcesError.
class TRichEditStrings {
public:
    TRichEditStrings();
    ~TRichEditStrings();
    TRichEditStrings(const TRichEditStrings&) = delete;
    TRichEditStrings& operator=(const TRichEditStrings&) = delete;

    // Streams are plain text, not RTF.
    bool PlainText = false;
    // The most characters the text may hold (a paragraph break counts one);
    // 0: no limit. A change past it is refused whole.
    int MaxLength = 0;

    int Count() const;
    // At most 4096 characters of the line.
    QString Get(int index) const;
    // The line's text replaced; it keeps the formatting of its first character.
    void Put(int index, const QString& text);
    // Before line `index`, or after the last line when there is none there.
    // Line breaks in the text (CR, LF, CR LF) start new lines.
    void Insert(int index, const QString& text);
    void Add(const QString& text) { Insert(Count(), text); }
    void Delete(int index);
    void Clear();
    void SetText(const QString& text);
    QStringList Lines() const;

    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;

    // The formatted text, for printing and for direct edits.
    QTextDocument& document() { return *document_; }
    const QTextDocument& document() const { return *document_; }

private:
    // Characters the document holds, its last paragraph mark not counted.
    int length() const;
    void checkRoom(int added) const;

    std::unique_ptr<QTextDocument> document_;
};

} // namespace vendrok::grid
