/*
 * Keeps a rich text as a list of lines on top of a QTextDocument, whose paragraphs are the lines,
 * and loads and saves it as RTF or Windows-1251 text. Edits go through text cursors after their
 * size was checked against MaxLength. The hidden QTextEdit that shows the document supplies the
 * change signal, which is forwarded to OnChange. Loading tries RTF first unless PlainText is set,
 * and falls back to plain lines.
 */
#include "grid/print/rich_edit_strings.h"

#include "grid/print/out_of_resources_error.h"
#include "grid/rtf/rich_text_document.h"
#include "grid/rtf/rich_text_rtf_reader.h"
#include "grid/rtf/rich_text_rtf_writer.h"
#include "platform/code_page.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <string_view>
#include <utility>

namespace vendrok::grid {

namespace {

constexpr int kMaxLineRead = 4096;
const char* const kInsertionError = "RichEdit line insertion error";
const char* const kLoadError = "Failed to Load Stream";
const char* const kSaveError = "Failed to Save Stream";

// CR LF, CR and LF (and the paragraph separator) each as one '\n'; what a
// paragraph cannot hold is left out.
QString normalisedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u'\n';
            // The LF of a CR LF pair is skipped, so "a", CR, LF, "b" holds one break, while LF
            // followed by CR gives two.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n' || c == QChar::ParagraphSeparator) {
            out += u'\n';
        } else if (isRichTextCharacter(c.unicode())) {
            out += c;
        }
    }
    return out;
}

// Characters the rich text takes in the document, paragraph marks between
// its paragraphs included.
qsizetype documentLength(const RichText& text)
{
    // Starts with the marks between paragraphs: "ab", an empty one and "c" give 2 + 2 + 0 + 1 = 5.
    // Run texts are converted to QString first, so they are counted in the same UTF-16 units as
    // the document.
    qsizetype n = static_cast<qsizetype>(text.paragraphs.size()) - 1;
    for (const RichParagraph& paragraph : text.paragraphs)
        for (const RichRun& run : paragraph.runs)
            n += QString::fromStdString(run.text).size();
    return n;
}

void setPlain(QTextDocument& document, const QString& normalised)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.insertText(normalised);
}

} // namespace

TRichEditStrings::TRichEditStrings()
    : document_(std::make_unique<QTextDocument>()), holder_(std::make_unique<QTextEdit>())
{
    // No undo history is kept for the edits made here.
    document_->setUndoRedoEnabled(false);
    holder_->setDocument(document_.get());
    // OnChange is looked up at each signal, so it can be set, swapped or emptied at any time after
    // construction.
    QObject::connect(holder_.get(), &QTextEdit::textChanged, holder_.get(), [this] {
        if (OnChange)
            OnChange();
    });
}

// Defined here, where the Qt types held by the unique_ptrs are complete; the header only declares
// them.
TRichEditStrings::~TRichEditStrings() = default;

int TRichEditStrings::length() const
{
    // characterCount includes the final paragraph mark, so an empty document reports 1 and has
    // length 0.
    return document_->characterCount() - 1;
}

void TRichEditStrings::checkRoom(int added) const
{
    // The sum is taken in 64 bits so that it cannot overflow. With MaxLength 10 and 8 characters
    // held, adding 3 is refused and adding 2 fits.
    if (MaxLength > 0 && static_cast<qint64>(length()) + added > MaxLength)
        throw OutOfResourcesError(kInsertionError);
}

int TRichEditStrings::Count() const
{
    const int blocks = document_->blockCount();
    // A block's length includes its mark, so 1 means empty. "a\nb\n" has three blocks and counts 2
    // lines; an empty document counts 0.
    return document_->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString TRichEditStrings::Get(int index) const
{
    const QTextBlock block = document_->findBlockByNumber(index);
    return index >= 0 && block.isValid() ? block.text().left(kMaxLineRead) : QString();
}

QStringList TRichEditStrings::Lines() const
{
    QStringList lines;
    const int count = Count();
    QTextBlock block = document_->begin();
    for (int i = 0; i < count; ++i, block = block.next())
        lines.append(block.text());
    return lines;
}

void TRichEditStrings::Put(int index, const QString& text)
{
    const QTextBlock block = document_->findBlockByNumber(index);
    if (index < 0 || !block.isValid())
        return;
    const QString line = normalisedText(text);
    // Only the net growth counts: putting 7 characters in place of 5 needs room for 2.
    checkRoom(static_cast<int>(line.size()) - (block.length() - 1));
    QTextCharFormat format = block.charFormat();
    if (block.length() > 1) {
        QTextCursor first(block);
        // A cursor reports the format of the character before it, so it has to step past the first
        // one. An empty line has none and uses the block's format.
        first.movePosition(QTextCursor::NextCharacter);
        format = first.charFormat();
    }
    QTextCursor cursor(document_.get());
    cursor.setPosition(block.position());
    // The selection stops before the paragraph mark, so the line stays separate from the next one.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(line, format);
}

void TRichEditStrings::Insert(int index, const QString& text)
{
    if (index < 0)
        return;
    QTextBlock block = document_->findBlockByNumber(index);
    // Past the end of a text that ends with a break: on the empty line the
    // break leaves, so that no empty line comes before the new one.
    if (!block.isValid() && document_->lastBlock().length() <= 1)
        block = document_->lastBlock();
    // The break goes after the text when a line follows, and before it when appending to an
    // unfinished last line. Adding "c" to "a\nb" inserts "\nc"; adding it to "a\nb\n" inserts
    // "c\n" on the empty last line.
    int position = 0;
    QString inserted;
    if (block.isValid()) {
        position = block.position();
        inserted = normalisedText(text) + u'\n';
    } else {
        const QTextBlock last = document_->lastBlock();
        position = last.position() + last.length() - 1;
        inserted = u'\n' + normalisedText(text);
    }
    checkRoom(static_cast<int>(inserted.size()));
    QTextCursor cursor(document_.get());
    cursor.setPosition(position);
    cursor.insertText(inserted);
    // The cursor ends up behind what was inserted, so any other position means the document did
    // not take the whole text.
    if (cursor.position() != position + inserted.size())
        throw OutOfResourcesError(kInsertionError);
}

void TRichEditStrings::Delete(int index)
{
    const QTextBlock block = document_->findBlockByNumber(index);
    if (index < 0 || !block.isValid())
        return;
    const QTextBlock next = block.next();
    QTextCursor cursor(document_.get());
    cursor.setPosition(block.position());
    cursor.setPosition(next.isValid() ? next.position() : length(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TRichEditStrings::Clear()
{
    document_->clear();
}

void TRichEditStrings::SetText(const QString& text)
{
    const QString normalised = normalisedText(text);
    if (MaxLength > 0 && normalised.size() > MaxLength)
        throw OutOfResourcesError(kInsertionError);
    // Blocking the holder's signals keeps textChanged, and with it OnChange, from firing during
    // the replacement.
    const QSignalBlocker quiet(holder_.get());
    setPlain(*document_, normalised);
}

void TRichEditStrings::AddStrings(const QStringList& lines)
{
    // The event comes back before the update ends, so that the end's one
    // notice reaches it (also when a line is refused).
    struct Update {
        TRichEditStrings& s;
        ~Update() { s.EndUpdate(); }
    };
    struct Detached {
        TRichEditStrings& s;
        std::function<void()> event;
        ~Detached() { s.OnChange = std::move(event); }
    };
    BeginUpdate();
    // Locals are destroyed in reverse order, so this must be declared before detached: OnChange is
    // restored first, then EndUpdate sends the notice. Inside an outer update the notice waits for
    // the outermost end.
    const Update update{*this};
    const Detached detached{*this, std::exchange(OnChange, nullptr)};
    for (const QString& line : lines)
        Add(line);
}

void TRichEditStrings::BeginUpdate()
{
    if (updateCount_++ == 0)
        SetUpdateState(true);
}

void TRichEditStrings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go below zero.
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

void TRichEditStrings::SetUpdateState(bool updating)
{
    if (updating) {
        // Remembers whether painting was switched off here, so that the end undoes just that, even
        // if the holder was shown or hidden in between.
        redrawOff_ = holder_->isVisible();
        if (redrawOff_)
            holder_->setUpdatesEnabled(false);
        return;
    }
    if (redrawOff_)
        holder_->setUpdatesEnabled(true);
    redrawOff_ = false;
    holder_->viewport()->repaint();
    emit holder_->textChanged();
}

void TRichEditStrings::LoadFromStream(QIODevice& stream)
{
    if (!stream.isReadable())
        throw OutOfResourcesError(kLoadError);
    // Read whole first, so that a line break is one wherever the reads cut.
    QByteArray bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const qint64 n = stream.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (n < 0)
            throw OutOfResourcesError(kLoadError);
        if (n == 0)
            break;
        bytes.append(buffer.data(), n);
    }
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A failed loadRich leaves the document as it was, so the same bytes can still be taken as
    // plain text.
    if (!PlainText && loadRich(view))
        return;
    loadPlain(QString::fromStdString(platform::fromCp1251(view)));
}

void TRichEditStrings::LoadFromStrings(const QStringList& lines)
{
    // The last line gets a break too: "a" and "b" load as three paragraphs, the last one empty and
    // left out by Count.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // RTF is read from the bytes a stream of the text would hold; plain text
    // is taken as it is, so no character is lost to the code page.
    if (!PlainText && loadRich(platform::toCp1251(text.toStdString())))
        return;
    loadPlain(text);
}

bool TRichEditStrings::loadRich(std::string_view bytes)
{
    const RichTextReadResult rich = readRichTextRtf(bytes);
    // The length is tested on the parsed text, before the document is touched.
    if (!rich.text || (MaxLength > 0 && documentLength(*rich.text) > MaxLength))
        return false;
    setRichText(*document_, *rich.text);
    return true;
}

void TRichEditStrings::loadPlain(const QString& text)
{
    // Normalised before the check, so a CR LF counts as one character against MaxLength.
    const QString plain = normalisedText(text);
    if (MaxLength > 0 && plain.size() > MaxLength)
        throw OutOfResourcesError(kLoadError);
    setPlain(*document_, plain);
}

void TRichEditStrings::SaveToStream(QIODevice& stream) const
{
    std::string bytes;
    if (PlainText) {
        // A line separator inside a paragraph is also written as CR LF, so after reloading it is a
        // paragraph break. The last block gets no break of its own.
        QStringList blocks;
        for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
            blocks.append(block.text().replace(QChar::LineSeparator, QStringLiteral("\r\n")));
        bytes = platform::toCp1251(blocks.join(QStringLiteral("\r\n")).toStdString());
    } else {
        bytes = richTextRtf(richTextOf(*document_));
    }
    // A short write counts as a failure as well.
    if (!stream.isWritable() ||
        stream.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw OutOfResourcesError(kSaveError);
}

void TRichEditStrings::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OutOfResourcesError(kLoadError);
    LoadFromStream(file);
}

void TRichEditStrings::SaveToFile(const QString& path) const
{
    // Written beside the file and put in its place only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutOfResourcesError(kSaveError);
    // If this throws, commit is not reached and QSaveFile discards what was written, leaving an
    // existing file as it was.
    SaveToStream(file);
    if (!file.commit())
        throw OutOfResourcesError(kSaveError);
}

} // namespace vendrok::grid
