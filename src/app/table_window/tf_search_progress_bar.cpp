/*
 * Builds the loading dialog, a gauge above a caption and a counter, entirely in its constructor;
 * the two changing widgets are kept as members, which the accessors hand out for updating.
 */
#include "app/table_window/tf_search_progress_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vendrok::app {

TF_Search_ProgressBar::TF_Search_ProgressBar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_Search_ProgressBar"));
    setWindowTitle(QStringLiteral("  загрузка справочника"));
    gauge1_ = new QProgressBar(this);
    gauge1_->setObjectName(QStringLiteral("Gauge1"));
    QFont digits = gauge1_->font();
    digits.setBold(true);
    // A size in pixels does not follow the font resolution, so the digits keep their proportion to
    // the window's fixed height of 90.
    digits.setPixelSize(16);
    gauge1_->setFont(digits);
    gauge1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: yellow; }"));
    auto* label3 = new QLabel(QStringLiteral("обработано:"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label4_ = new QLabel(QStringLiteral("0000"), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    auto* counts = new QHBoxLayout;
    counts->addWidget(label3);
    counts->addWidget(label4_);
    counts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gauge1_);
    layout->addLayout(counts);
    // Fixed, so longer counts cannot resize the window.
    setFixedSize(320, 90);
}

} // namespace vendrok::app
