/*
 * Builds the main window's widgets from top to bottom, then its timers, and ties their signals to
 * the window's handlers. Buttons, labels and timers are stored in arrays by number or by
 * scale::MainTimer value for the window's other methods, such as closeEvent, which stops the two
 * server timers, and handleEscape, which works with buttons 1 and 5. Both build methods therefore
 * have to run before the window can be closed or take keys. The timers are only set up here; none
 * is started.
 */
#include "app/main_window/tform1.h"

#include "app/common/qt_text.h"
#include "app/common/unattended_second.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/info_view.h"
#include "app/main_window/tray_control.h"
#include "app/program/program.h"

#include "app/main_window/command_line_runner.h"
#include "app/main_window/scale_server_runner.h"
#include "app/services/window_services.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

// Works on a copy of the widget's font, so the family stays as it was. The default 0 keeps the
// size too, since Qt accepts only pixel sizes above zero.
void makeBold(QWidget* widget, int pixelSize = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    widget->setFont(font);
}

} // namespace

void TForm1::buildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralPanel"));
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    // The number makes both the object name and the array index: 7 gives Button7 and buttons_[7].
    // The array needs a slot for the highest number used, 8, and no number may be given twice, as
    // the later button would take the earlier one's place.
    const auto makeButton = [this](int number, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QStringLiteral("Button%1").arg(number));
        b->setAutoDefault(false);
        buttons_[static_cast<std::size_t>(number)] = b;
        return b;
    };
    const auto makeLabel = [this](int number, const QString& caption, QWidget* parent) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QStringLiteral("Label%1").arg(number));
        labels_[static_cast<std::size_t>(number)] = l;
        return l;
    };

    // The scale line and the status lines.
    auto* panel1 = new QWidget(central);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* top = new QGridLayout(panel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->setVerticalSpacing(1);
    comboBox1_ = new QComboBox(panel1);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setEditable(false);
    comboBox1_->setMinimumContentsLength(20);
    // The window sees the list's events before the list does, which lets Insert, Enter and Del
    // have a meaning of their own (ComboBox1KeyDown).
    comboBox1_->installEventFilter(this);
    // This signal comes only from the user's choice, also when the same entry is picked again. A
    // selection set from code does not send it, so deleteSelectedScale has to call ComboBox1Change
    // itself.
    connect(comboBox1_, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    auto* button7 = makeButton(7, QStringLiteral("ВД"), panel1);
    auto* button2 = makeButton(2, QStringLiteral("ТЕСТ"), panel1);
    makeBold(button2, 13);
    auto* button4 = makeButton(4, QStringLiteral("X"), panel1);
    button4->setToolTip(QStringLiteral(" (F8) Закрыть порт "));
    button4->setEnabled(false);
    // Buttons 3 and 6 are hidden and left out of scaleRow; ComboBox1KeyDown reaches their handlers
    // from the keyboard by calling them directly.
    auto* button3 = makeButton(3, QStringLiteral("ЗП"), panel1);
    button3->hide();
    auto* button6 = makeButton(6, QStringLiteral("ПР"), panel1);
    button6->hide();
    for (QPushButton* narrow : {button7, button4})
        narrow->setFixedWidth(narrow->fontMetrics().horizontalAdvance(QStringLiteral("ВДW")) + 12);
    auto* label1 = makeLabel(1, QStringLiteral("..."), panel1);
    QFont tiny = label1->font();
    tiny.setBold(true);
    tiny.setPointSizeF(tiny.pointSizeF() * 0.8);
    label1->setFont(tiny);
    label1->setAutoFillBackground(true);
    // Measured after setFont, as the metrics follow the current font: a 9 point font is down to
    // 7.2 points by now, and measuring earlier would reserve too much room.
    label1->setMinimumWidth(label1->fontMetrics().horizontalAdvance(QStringLiteral("....")));

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(comboBox1_, 1);
    scaleRow->addWidget(button7);
    scaleRow->addWidget(button2);
    scaleRow->addWidget(button4);
    scaleRow->addWidget(label1);
    top->addLayout(scaleRow, 0, 0);

    auto* label2 = makeLabel(2, QString(), panel1);
    makeBold(label2);
    label2->setStyleSheet(QStringLiteral("color: navy;"));
    label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* label3 = makeLabel(3, QString(), panel1);
    label3->installEventFilter(this);
    auto* label7 =
        makeLabel(7, QStringLiteral("Товаров: нет данных, сделайте загрузку из файла или из весов"), panel1);
    auto* label8 = makeLabel(
        8, QStringLiteral("Сообщений: нет данных, сделайте загрузку из файла или из весов"), panel1);
    for (QLabel* status : {label7, label8}) {
        makeBold(status);
        status->setStyleSheet(QStringLiteral("color: navy;"));
    }
    // Long lines are cut at the window's edge rather than widening it.
    for (QLabel* line : {label2, label3, label7, label8})
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label7->setToolTip(QStringLiteral(" товары в памяти программы "));
    label8->setToolTip(QStringLiteral(" сообщения в памяти программы "));
    top->addWidget(label2, 1, 0);
    top->addWidget(label3, 2, 0);
    top->addWidget(label7, 3, 0);
    top->addWidget(label8, 4, 0);
    layout->addWidget(panel1);

    // The info window.
    infoView_ = new InfoView(central);
    infoView_->holdRefreshWhile([this] { return program_.context().Log.BulkTransferFlag; });
    layout->addWidget(infoView_, 1);

    // The gauge with its label over it.
    gauge1_ = new QProgressBar(central);
    gauge1_->setObjectName(QStringLiteral("Gauge1"));
    // The range is finer than whole percents: a value of 2550 stands for 25.5 percent.
    gauge1_->setRange(0, 10000);
    gauge1_->setValue(0);
    gauge1_->setTextVisible(false);
    // Set before label 4 is created as a child, so that the label inherits the 16 pixel font;
    // makeBold(label4) then leaves that size alone.
    makeBold(gauge1_, 16);
    gauge1_->setStyleSheet(QStringLiteral("QProgressBar { color: blue; }"));
    auto* label4 = makeLabel(4, QStringLiteral("..."), gauge1_);
    makeBold(label4);
    label4->setAlignment(Qt::AlignCenter);
    label4->setAttribute(Qt::WA_TransparentForMouseEvents);
    label4->hide();
    auto* overGauge = new QHBoxLayout(gauge1_);
    overGauge->setContentsMargins(0, 0, 0, 0);
    overGauge->addWidget(label4);
    layout->addWidget(gauge1_);

    // The version and web-page lines, and the buttons.
    auto* bottom = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    auto* label5 = makeLabel(5, qtText(scale::kVersionLine), central);
    auto* label6 = makeLabel(6, qtText(scale::kHomePageLine), central);
    for (QLabel* line : {label5, label6}) {
        makeBold(line);
        line->setStyleSheet(QStringLiteral("color: blue;"));
        line->setCursor(Qt::PointingHandCursor);
        lines->addWidget(line);
    }
    label6->setToolTip(QStringLiteral(" посетить домашнюю страничку программы "));
    label5->installEventFilter(this);
    bottom->addLayout(lines, 1);
    auto* button5 = makeButton(5, QStringLiteral("прервать"), central);
    // handleEscape takes this button being visible as the sign that Esc goes to it and not to the
    // close button, so it must stay hidden while there is nothing to stop.
    button5->hide();
    connect(button5, &QPushButton::clicked, this, [this] { program_.context().AbortFlag = 1; });
    auto* button8 = makeButton(8, QStringLiteral("Прятать"), central);
    button8->hide();
    auto* button1 = makeButton(1, QStringLiteral("Закрыть"), central);
    bottom->addWidget(button5);
    bottom->addWidget(button8);
    bottom->addWidget(button1);
    layout->addLayout(bottom);

    connect(button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(button2, &QPushButton::clicked, this, [this] { N1Click(); });
    connect(button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(button4, &QPushButton::clicked, this, [this] { program_.context().Link.CloseLink(); });
    connect(button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(button8, &QPushButton::clicked, this, [this] { tray().HideToTray(); });
}

void TForm1::buildTimers()
{
    const int second = unattendedSecondMs();
    const auto make = [this](scale::MainTimer which, const char* name, int intervalMs) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(intervalMs);
        timers_[static_cast<std::size_t>(which)] = t;
        return t;
    };
    // The runner has to exist before its timers can fire, and closeEvent calls it without a test.
    // The lambdas read the member at each tick and do not hold the runner themselves.
    commandLineRunner_ = std::make_unique<CommandLineRunner>(program_.context(), program_.services().roles());
    // The job runs inside forcedScaleRun, as the upload items of the menu do, and so does the
    // server tick. The close countdown and the start and stop timer call their runners directly.
    connect(make(scale::MainTimer::CommandLineJob, "Timer1", second), &QTimer::timeout, this,
            [this] { forcedScaleRun([this] { commandLineRunner_->Timer1Timer(); }); });
    connect(make(scale::MainTimer::CloseCountdown, "CloseTimer", second), &QTimer::timeout, this,
            [this] { commandLineRunner_->CloseTimerTimer(); });
    scaleServerRunner_ = std::make_unique<ScaleServerRunner>(program_.context(), program_.services().roles());
    connect(make(scale::MainTimer::ServerTick, "Timer_SS", second), &QTimer::timeout, this,
            [this] { forcedScaleRun([this] { scaleServerRunner_->Timer_SSTimer(); }); });
    connect(make(scale::MainTimer::ServerStartStop, "Timer_StartStopSS", second), &QTimer::timeout, this,
            [this] { scaleServerRunner_->Timer_StartStopSSTimer(); });
    // Once started it fires every 20 seconds until something stops it, as it is not made
    // single-shot here.
    QTimer* idleClose = make(scale::MainTimer::LinkIdleClose, "ClosePort_CL5000", 20000);
    connect(idleClose, &QTimer::timeout, this, [this] { program_.context().Link.ClosePort_CL5000Timer(); });
}

} // namespace vendrok::app
