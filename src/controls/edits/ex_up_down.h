#pragma once

#include <QWidget>

class QToolButton;

namespace vendrok::controls {

// The standard pair of arrow buttons, for a spin edit switched to the
// standard button kind: a click on either reports its direction.
class TExUpDown : public QWidget {
    Q_OBJECT

public:
    enum TUDBtnType { btNext, btPrev };
    Q_ENUM(TUDBtnType)

    explicit TExUpDown(QWidget* parent = nullptr);

signals:
    void OnClick(vendrok::controls::TExUpDown::TUDBtnType button);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace vendrok::controls
