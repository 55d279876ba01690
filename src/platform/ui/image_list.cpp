/*
 * Stores pictures as ARGB images and hands them out by index. Add() and AddStrip() pass their
 * input through withAlpha(), which turns the key colour transparent, and then append to images_. A
 * new width or height empties the list, so set the size before adding pictures.
 */
#include "platform/ui/image_list.h"

#include <algorithm>

namespace vendrok::ui {

namespace {

// A picture without alpha loses its bottom-left colour.
QImage withAlpha(const QImage& image)
{
    if (image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_ARGB32);
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) == key)
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
    return out;
}

} // namespace

ImageList::ImageList(QObject* parent, int width, int height)
    : QObject(parent), width_(std::max(1, width)), height_(std::max(1, height))
{
}

void ImageList::setWidth(int width)
{
    // The minimum of 1 also keeps AddStrip() moving, as it steps by width_.
    width_ = std::max(1, width);
    Clear();
}

void ImageList::setHeight(int height)
{
    height_ = std::max(1, height);
    Clear();
}

int ImageList::Add(const QImage& image)
{
    // The key colour goes before the scaling, because smoothing blends neighbouring pixels and
    // they would no longer equal it. A null picture still takes a slot.
    if (image.isNull())
        images_.emplace_back(width_, height_, QImage::Format_ARGB32);
    else if (image.size() != QSize(width_, height_))
        images_.push_back(
            withAlpha(image).scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        images_.push_back(withAlpha(image));
    if (image.isNull())
        images_.back().fill(Qt::transparent);
    emit OnChange();
    return Count() - 1;
}

void ImageList::AddStrip(const QImage& strip)
{
    const QImage all = withAlpha(strip);
    // Only whole cells are taken: at width 16 a 40-pixel strip gives cells at 0 and 16, and the
    // last 8 pixels are dropped.
    for (int x = 0; x + width_ <= all.width(); x += width_)
        images_.push_back(all.copy(x, 0, width_, std::min(height_, all.height())));
    emit OnChange();
}

void ImageList::Clear()
{
    if (images_.empty())
        return;
    images_.clear();
    emit OnChange();
}

QImage ImageList::image(int index) const
{
    return validIndex(index) ? images_[static_cast<std::size_t>(index)] : QImage();
}

} // namespace vendrok::ui
