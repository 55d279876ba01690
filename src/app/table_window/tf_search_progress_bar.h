#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vendrok::app {

// The loading progress of a table window: a gauge and the count of records
// loaded. It has no behaviour of its own; the table window drives it.
class TF_Search_ProgressBar final : public QDialog {
    Q_OBJECT

public:
    explicit TF_Search_ProgressBar(QWidget* parent);

    QProgressBar* Gauge1() const { return gauge1_; }
    QLabel* Label4() const { return label4_; }

private:
    QProgressBar* gauge1_;
    QLabel* label4_;
};

} // namespace vendrok::app
