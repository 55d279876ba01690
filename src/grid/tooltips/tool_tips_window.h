#pragma once

#include <QFont>
#include <QWidget>

namespace vendrok::grid {

// The window that shows a cell's full text over the cell: the text in the
// cell's own font, window-text colour on the hint colour, one-pixel frame.
// Placed by its owner so that its text lies where the cell's text lies
// (QToolTip places itself near the cursor and cannot do this).
class TToolTipsWindow : public QWidget {
    Q_OBJECT
public:
    explicit TToolTipsWindow(QWidget* parent = nullptr);

    // Shows `text` with its top-left corner at the screen point; maxWidth > 0
    // wraps the text at that width.
    void ActivateHint(const QPoint& topLeft, const QString& text, const QFont& font, int maxWidth);
    const QString& Text() const { return text_; }

    // Room between the frame and the text.
    static constexpr int kTextMargin = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int maxWidth_ = 0;
};

} // namespace vendrok::grid
