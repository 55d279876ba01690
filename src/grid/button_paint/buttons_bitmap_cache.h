#pragma once

#include <QPixmap>

#include <cstdint>
#include <vector>

namespace vendrok::grid {

// Pre-painted edit buttons and check boxes, one picture per look, so the many
// equal buttons of a grid cost one copy each. Fields that do not apply to a
// kind are 0.
struct ButtonKey {
    int width = 0;
    int height = 0;
    int kind = 0;
    bool flat = false;
    int stateOrPressed = 0; // the check state of a check box, else pressed
    bool active = false;
    bool enabled = false;
    int arrow = 0; // halves of an up-down button: 0 up, 1 down
    bool operator==(const ButtonKey&) const = default;
};

class TButtonsBitmapCache {
public:
    // The picture for the key, painted on first use. The cache empties itself
    // when the application's palette has changed since it was filled, so
    // buttons always show the current colours.
    const QPixmap& get(ButtonKey key);
    void clear();
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        ButtonKey key;
        QPixmap pixmap;
    };
    std::vector<Entry> entries_;
    std::int64_t paletteKey_ = 0;
};

TButtonsBitmapCache& ButtonsBitmapCache();
void ClearButtonsBitmapCache();

} // namespace vendrok::grid
