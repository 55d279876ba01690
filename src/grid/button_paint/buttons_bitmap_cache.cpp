/*
 * Keeps painted button pictures by key, so that a button with the same look and size is painted
 * once per palette. A change of the application's palette empties the store at the next request,
 * as the pictures hold the old colours.
 */
#include "grid/button_paint/buttons_bitmap_cache.h"

#include "grid/button_paint/button_primitives.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace vendrok::grid {

// The reference points into the cache and ends at the latest when the entries are cleared.
const QPixmap& TButtonsBitmapCache::get(ButtonKey key)
{
    const std::int64_t palette = QGuiApplication::palette().cacheKey();
    if (palette != paletteKey_) {
        entries_.clear();
        paletteKey_ = palette;
    }
    // Negative sizes become 0 before the search, so they share one entry.
    key.width = std::max(key.width, 0);
    key.height = std::max(key.height, 0);
    for (const Entry& e : entries_)
        if (e.key == key)
            return e.pixmap;
    QPixmap pixmap(key.width, key.height);
    // A zero size gives a null pixmap, which cannot be painted on but is cached all the same.
    if (!pixmap.isNull()) {
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        paintButtonPrimitive(p, QRect(0, 0, key.width, key.height), key);
    }
    entries_.push_back({key, std::move(pixmap)});
    return entries_.back().pixmap;
}

void TButtonsBitmapCache::clear()
{
    entries_.clear();
}

TButtonsBitmapCache& ButtonsBitmapCache()
{
    static TButtonsBitmapCache cache;
    return cache;
}

void ClearButtonsBitmapCache()
{
    ButtonsBitmapCache().clear();
}

} // namespace vendrok::grid
