#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace vendrok::ui {
class ImageList;
}

namespace vendrok::app {

// The table window's status bar: six panels (90, 90, 90, 90, 90 and 50
// pixels wide; the last takes what is left). Each panel is drawn inside its
// frame, from the top of what the frame leaves: a text alone is centred on
// the panel's width, except in the sort panel (5), where it stands 2 pixels
// from the left; an image stands 1 pixel from the left at the top (one pixel
// higher in the sort panel), its text 2 pixels after it. The rectangle each
// panel was last drawn in is kept, and a press names the panel it hit.
class TableStatusBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPanels = 6;

    explicit TableStatusBar(QWidget* parent);

    struct Panel {
        QString text;
        int image = -1;      // glyph index; -1 none (the text is centred)
        int textShift = 0;   // pixels the text after an image moves right
        bool visible = true; // panels 2 and 3 are drawn only with the tree
    };

    void setPanel(int index, const QString& text, int image = -1, int textShift = 0);
    void setPanelVisible(int index, bool visible);
    const Panel& panel(int index) const { return panels_[static_cast<std::size_t>(index)]; }
    QString panelText(int index) const { return panel(index).text; }
    // Where the panel was last drawn (empty until it was).
    QRect panelRect(int index) const { return rects_[static_cast<std::size_t>(index)]; }
    // The panel a point lies in, edges included; -1 for none.
    int panelAt(const QPoint& point) const;

    // The pictures the panels' image indices name (none: a small mark).
    const ui::ImageList* images = nullptr;

    // A press with the left or right button: the panel (or -1) and where.
    std::function<void(int panel, const QPoint& globalPos)> onPanelPressed;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect layoutRect(int index) const;
    // The panel's nominal width (the last panel's may be drawn wider).
    static int panelWidth(int index);
    void updateAccessibleText();

    std::array<Panel, kPanels> panels_;
    std::array<QRect, kPanels> rects_;
};

} // namespace vendrok::app
