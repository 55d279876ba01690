#pragma once

#include <QImage>
#include <QObject>

#include <vector>

namespace vendrok::ui {

// Pictures of one size kept in order and drawn by index (menu items, column
// titles). Each picture is kept at the list's size; pixels of the list's
// transparent colour (the bottom-left pixel of a picture added without
// alpha) are left out when drawn.
class ImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)

public:
    explicit ImageList(QObject* parent = nullptr, int width = 16, int height = 16);

    int Width() const { return width_; }
    void setWidth(int width);
    int Height() const { return height_; }
    void setHeight(int height);
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds a picture (scaled to the list's size when it differs); returns its
    // index.
    int Add(const QImage& image);
    // Adds every cell of a strip of pictures of the list's size.
    void AddStrip(const QImage& strip);
    void Clear();
    // The picture with an alpha channel; a null image for an index out of
    // range.
    QImage image(int index) const;
    bool validIndex(int index) const { return index >= 0 && index < Count(); }

signals:
    void OnChange();

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
};

} // namespace vendrok::ui
