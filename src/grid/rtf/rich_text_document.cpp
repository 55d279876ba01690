/*
 * Converts between a QTextDocument and RichText in both directions. Reading walks the blocks and
 * their fragments, filters the text through runText and translates formats with formatOf and
 * alignmentOf; writing clears the document and rebuilds it through one cursor with qtFormat and
 * qtAlignment. A size, colour or face left unset on one side stays unset on the other.
 */
#include "grid/rtf/rich_text_document.h"

#include "platform/utf8.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace vendrok::grid {

namespace {

RichAlignment alignmentOf(Qt::Alignment alignment)
{
    // Drops the vertical flags and AlignAbsolute, which would keep the value from matching a case;
    // AlignLeft and no horizontal flag both end as Left.
    switch (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignHCenter:
        return RichAlignment::Center;
    case Qt::AlignRight:
        return RichAlignment::Right;
    case Qt::AlignJustify:
        return RichAlignment::Justify;
    default:
        return RichAlignment::Left;
    }
}

Qt::Alignment qtAlignment(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Center:
        return Qt::AlignHCenter;
    case RichAlignment::Right:
        return Qt::AlignRight;
    case RichAlignment::Justify:
        return Qt::AlignJustify;
    case RichAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

RichCharFormat formatOf(const QTextCharFormat& qt)
{
    RichCharFormat f;
    f.bold = qt.fontWeight() >= QFont::DemiBold;
    f.italic = qt.fontItalic();
    f.underline = qt.fontUnderline();
    // Rounds to half points, so 10.5 pt gives 21. The lower bound of 1 keeps a tiny positive size
    // from becoming 0, which means no size of its own.
    if (qt.hasProperty(QTextFormat::FontPointSize) && qt.fontPointSize() > 0)
        f.halfPoints =
            std::clamp(static_cast<int>(std::lround(qt.fontPointSize() * 2)), 1, kMaxRichHalfPoints);
    // The mask cuts off the alpha byte that QRgb carries on top.
    if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush)
        f.color = static_cast<std::uint32_t>(qt.foreground().color().rgb()) & 0xFFFFFF;
    const QStringList families = qt.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        f.face = families.first().toStdString();
    return f;
}

QTextCharFormat qtFormat(const RichCharFormat& f)
{
    QTextCharFormat qt;
    // Weights are not kept apart: DemiBold and heavier read as bold and come back as Bold.
    qt.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(f.italic);
    qt.setFontUnderline(f.underline);
    if (f.halfPoints > 0)
        qt.setFontPointSize(f.halfPoints / 2.0);
    if (f.color)
        qt.setForeground(QColor(QRgb(*f.color)));
    if (!f.face.empty())
        qt.setFontFamilies({QString::fromStdString(f.face)});
    return qt;
}

// The fragment's text without what a run cannot hold (object marks).
std::string runText(const QString& text)
{
    const std::string utf8 = text.toStdString();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = platform::nextUtf8(utf8, pos);
        if (isRichTextCharacter(c))
            platform::appendUtf8(out, c);
    }
    return out;
}

} // namespace

RichText richTextOf(const QTextDocument& document)
{
    RichText text;
    text.paragraphs.clear();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph& paragraph = text.paragraphs.emplace_back();
        paragraph.alignment = alignmentOf(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                paragraph.append(runText(fragment.text()), formatOf(fragment.charFormat()));
        }
    }
    if (text.paragraphs.empty())
        text.paragraphs.emplace_back();
    return text;
}

void setRichText(QTextDocument& document, const RichText& text)
{
    // Clearing leaves one empty block. The first paragraph formats that block; inserting a block
    // for it would leave an empty paragraph in front.
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const RichParagraph& paragraph : text.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(qtAlignment(paragraph.alignment));
        // The empty character format keeps a new block from taking over that of the run before it.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        first = false;
        for (const RichRun& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), qtFormat(run.format));
    }
    cursor.endEditBlock();
}

} // namespace vendrok::grid
