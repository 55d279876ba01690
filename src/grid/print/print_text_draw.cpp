#include "grid/print/print_text_draw.h"

#include <QFontMetrics>
#include <QPainter>

namespace vendrok::grid {

namespace {

QFontMetrics metricsOf(const QPainter& painter)
{
    return QFontMetrics(painter.font(), painter.device());
}

int qtFlags(const TextDrawFormat& format)
{
    int flags = Qt::TextExpandTabs | Qt::AlignTop | int(format.alignment);
    if (format.wordBreak)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Each line cut to the width with "..." at its end.
QString elided(const QFontMetrics& fm, const QString& text, int width)
{
    QStringList lines = text.split(QChar('\n'));
    for (QString& line : lines)
        line = fm.elidedText(line, Qt::ElideRight, width);
    return lines.join(QChar('\n'));
}

} // namespace

int measureTextHeight(const QPainter& painter, int width, const QString& text, const TextDrawFormat& format)
{
    const QFontMetrics fm = metricsOf(painter);
    if (text.isEmpty())
        return fm.height();
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 24), qtFlags(format), text);
    return r.height();
}

int measureTextWidth(const QPainter& painter, const QString& text)
{
    const QFontMetrics fm = metricsOf(painter);
    return fm.boundingRect(QRect(0, 0, 1, 1 << 24), Qt::TextExpandTabs, text).width();
}

int fontExternalLeading(const QPainter& painter)
{
    return std::max(0, metricsOf(painter).leading());
}

int fontHeight(const QPainter& painter)
{
    return metricsOf(painter).height();
}

void drawTextIn(QPainter& painter, const QRect& layout, const QRect& clip, const QString& text,
                const TextDrawFormat& format)
{
    if (text.isEmpty() || clip.isEmpty())
        return;
    const QString shown = format.endEllipsis ? elided(metricsOf(painter), text, layout.width()) : text;
    painter.save();
    painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setLayoutDirection(format.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(layout, qtFlags(format), shown);
    painter.restore();
}

} // namespace vendrok::grid
