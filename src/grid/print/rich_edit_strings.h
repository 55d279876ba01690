#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

class QIODevice;
class QTextDocument;
class QTextEdit;

namespace vendrok::grid {

// The lines of a rich text: the texts the grid printer prints before and
// after the grid. Its lines are the document's paragraphs (a last empty one
// not counted); it streams as RTF (plain Windows-1251 text with PlainText),
// and a stream that is no RTF this program reads is taken as plain text.
// Indexes outside the lines read as empty and change nothing.
// Failures raise OutOfResourcesError.
//
// The document lives in a rich-edit control of its own (the holder), out of
// sight unless someone shows it. A stream is read and written the one way
// PlainText says, RTF or plain text: there is no other conversion to choose.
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
    // The holder's change event: after each change of the text, and once
    // when an update ends. SetText raises none; AddStrings one, at its end.
    std::function<void()> OnChange;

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
    // Sets the whole text with the holder's change notice off.
    void SetText(const QString& text);
    // Adds each line, with the change event kept off until the last is in.
    void AddStrings(const QStringList& lines);
    QStringList Lines() const;

    // Brackets many changes. While the holder shows, it is not redrawn in
    // between; when the outermost one ends, it is redrawn and tells that
    // its text changed.
    void BeginUpdate();
    void EndUpdate();

    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;
    // A plain list's text (each line ended by CR LF) loaded the way a stream
    // of it loads: as RTF when it is RTF this program reads, else as plain
    // lines.
    void LoadFromStrings(const QStringList& lines);
    // Through the stream operations, with their failures; a file that
    // cannot be opened is a stream that cannot be read or written.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;

    // The formatted text, for printing and for direct edits.
    QTextDocument& document() { return *document_; }
    const QTextDocument& document() const { return *document_; }
    // The control the document lives in; its textChanged is the change notice.
    QTextEdit& holder() { return *holder_; }

private:
    // Characters the document holds, its last paragraph mark not counted.
    int length() const;
    void checkRoom(int added) const;
    // The document from RTF; false (and the document as it was) when the
    // bytes are no RTF this program reads or hold more than MaxLength.
    bool loadRich(std::string_view bytes);
    // The document from plain text; more than MaxLength raises.
    void loadPlain(const QString& text);
    void SetUpdateState(bool updating);

    std::unique_ptr<QTextDocument> document_;
    // Made after the document and gone before it.
    std::unique_ptr<QTextEdit> holder_;
    int updateCount_ = 0;
    bool redrawOff_ = false;
};

} // namespace vendrok::grid
