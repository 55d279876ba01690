/*
 * Lets the user pick one date in a modal window. RunDateDialog builds the dialog with its title
 * and bounds, places it by the control, sets the date and the week settings, then blocks in exec()
 * and copies the date back on acceptance. Inside, the calendar holds the date: buttons, keys and
 * double clicks act on it, and CalendarChange brings the title and buttons in line. An event
 * filter on the child widgets gives the dialog the first look at their keys.
 */
#include "controls/dates/select_date_dlg.h"

#include "controls/buttons/ex_timer_speed_button.h"
#include "controls/dates/ex_calendar.h"
#include "platform/ui/error_reporter.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <memory>

namespace vendrok::controls {

namespace {

constexpr int clientWidth = 222;
constexpr int clientHeight = 158;
constexpr int topHeight = 22;
constexpr int bottomHeight = 25;
constexpr int buttonSide = 16;

QFrame* sunkenPanel(QWidget* parent, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

// The dialog with its title and bounds set.
std::unique_ptr<TSelectDateDlg> MakeDateDialog(QWidget* parent, const DateDialogSettings& settings,
                                               const platform::Clock& clock)
{
    auto dialog = std::make_unique<TSelectDateDlg>(parent, clock);
    if (!settings.title.isEmpty())
        dialog->setWindowTitle(settings.title);
    // The bounds are in place before RunDateDialog sets the date.
    dialog->Calendar()->setMinDate(settings.minDate);
    dialog->Calendar()->setMaxDate(settings.maxDate);
    return dialog;
}

// Below the control with the right edges aligned, kept on the screen.
void placeUnder(QWidget* dialog, QWidget* control)
{
    // Without a screen a square of 65536 pixels stands in, so the edge checks below work
    // unchanged.
    const QRect screen = control->screen() ? control->screen()->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    const QSize size = dialog->frameGeometry().size();
    // The window overlaps the control by one pixel. QRect::bottom() is the last row inside, hence
    // the + 1 below: on a screen 1080 high, a control at y 1000 and 21 high gives 1020; with a
    // window 158 high, 1178 passes 1080, so it goes above, to 1000 - 158 + 1 = 843.
    int top = origin.y() + control->height() - 1;
    if (top + size.height() > screen.bottom() + 1)
        top = origin.y() - size.height() + 1;
    // No room above either: the place below is taken after all, even though it runs past the edge.
    if (top < screen.top())
        top = origin.y() + control->height() - 1;
    int left = origin.x() + control->width() - size.width();
    if (left + size.width() > screen.right() + 1)
        left = screen.right() + 1 - size.width();
    // A narrow control near the left edge, say x 10 and width 100 with a window of 222, gives
    // -112; the window then starts at the control's own left edge, 10.
    if (left < screen.left())
        left = std::max(origin.x(), screen.left());
    dialog->move(left, top);
}

} // namespace

TSelectDateDlg::TSelectDateDlg(QWidget* parent, const platform::Clock& clock)
    : QDialog(parent, Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      topPanel_(sunkenPanel(this, QRect(0, 0, clientWidth, topHeight))),
      middlePanel_(
          sunkenPanel(this, QRect(0, topHeight, clientWidth, clientHeight - topHeight - bottomHeight))),
      calendar_(new TExCalendar(middlePanel_)), title_(new QLabel(topPanel_)),
      navigation_(topPanel_, calendar_, buttonSide), ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Отмена"), this))
{
    setObjectName(QStringLiteral("SelectDateDlg"));
    setWindowTitle(QStringLiteral("Выбор даты"));
    setFixedSize(clientWidth, clientHeight);
    SetDialogFont(this);
    topPanel_->setObjectName(QStringLiteral("TopPanel"));
    middlePanel_->setObjectName(QStringLiteral("MiddlePanel"));

    title_->setObjectName(QStringLiteral("TitleLabel"));
    title_->setGeometry(35, 4, 152, 14);
    title_->setAlignment(Qt::AlignCenter);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    QPalette blue = title_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    title_->setPalette(blue);
    navigation_.button(CalendarNavigation::prevYear)->move(3, 3);
    navigation_.button(CalendarNavigation::prevMonth)->move(18, 3);
    navigation_.button(CalendarNavigation::nextMonth)->move(188, 3);
    navigation_.button(CalendarNavigation::nextYear)->move(203, 3);

    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setGeometry(2, 2, middlePanel_->width() - 4, middlePanel_->height() - 4);
    calendar_->setColor(ui::clWhite);
    // The clock goes in before today() is asked, so that the first date comes from the clock
    // passed in.
    calendar_->setClock(clock);
    calendar_->setUseCurrentDate(false);
    calendar_->setCalendarDate(calendar_->today());

    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setGeometry(0, clientHeight - bottomHeight, clientWidth / 2, bottomHeight);
    ok_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    cancel_->setGeometry(clientWidth / 2, clientHeight - bottomHeight, clientWidth / 2, bottomHeight);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Connected after the first date is set, so the title is still blank here; the CalendarChange
    // call at the end fills it.
    connect(calendar_, &TExCalendar::OnChange, this, [this] { CalendarChange(); });
    connect(calendar_, &TExCalendar::OnDblClick, this, [this] { CalendarDblClick(); });
    // The loop below reaches these two again; Qt keeps a filter once per object, so a double click
    // is still handled once.
    topPanel_->installEventFilter(this);
    title_->installEventFilter(this);
    // The dialog sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    setTabOrder(calendar_, ok_);
    setTabOrder(ok_, cancel_);
    calendar_->setFocus();
    CalendarChange();
}

platform::DateTime TSelectDateDlg::date() const
{
    return calendar_->CalendarDate();
}

void TSelectDateDlg::setDate(platform::DateTime date)
{
    calendar_->setCalendarDate(date == 0 ? calendar_->today() : date);
    CalendarChange();
}

void TSelectDateDlg::CalendarChange()
{
    title_->setText(CalendarNavigation::title(*calendar_));
    navigation_.update();
}

void TSelectDateDlg::PrevYearBtnClick()
{
    calendar_->YearBack();
}

void TSelectDateDlg::NextYearBtnClick()
{
    calendar_->YearForward();
}

void TSelectDateDlg::PrevMonthBtnClick()
{
    calendar_->MonthBack();
}

void TSelectDateDlg::NextMonthBtnClick()
{
    calendar_->MonthForward();
}

void TSelectDateDlg::TopPanelDblClick()
{
    setDate(calendar_->today());
}

void TSelectDateDlg::CalendarDblClick()
{
    accept();
}

bool TSelectDateDlg::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageDown:
        ctrl ? NextYearBtnClick() : NextMonthBtnClick();
        return true;
    case Qt::Key_PageUp:
        ctrl ? PrevYearBtnClick() : PrevMonthBtnClick();
        return true;
    // Tab moves the month but is not consumed, so the focus moves on as well; Qt reports Shift+Tab
    // as Key_Backtab.
    case Qt::Key_Tab:
        NextMonthBtnClick();
        return false;
    case Qt::Key_Backtab:
        PrevMonthBtnClick();
        return false;
    // Enter and Esc end here too and are left to QDialog, which presses the default button or
    // rejects.
    default:
        return false;
    }
}

bool TSelectDateDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (watched == topPanel_ || watched == title_)) {
        ui::guarded([this] { TopPanelDblClick(); });
        return true;
    }
    // A key the focused control leaves goes on to its parents: seen once.
    if (e->type() == QEvent::KeyPress && watched == focusWidget()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Stays false unless FormKeyDown returns true, so other keys go on to the focused control.
        bool consumed = false;
        ui::guarded([&] { consumed = FormKeyDown(k->key(), k->modifiers()); });
        if (consumed)
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

bool RunDateDialog(QWidget* control, platform::DateTime& date, const DateDialogSettings& settings,
                   const platform::Clock& clock)
{
    // The control's window becomes the parent; without a control there is neither a parent nor a
    // set position.
    std::unique_ptr<TSelectDateDlg> dialog =
        MakeDateDialog(control ? control->window() : nullptr, settings, clock);
    if (control != nullptr)
        placeUnder(dialog.get(), control);
    dialog->setDate(date);
    dialog->Calendar()->setStartOfWeek(settings.startOfWeek);
    dialog->Calendar()->setWeekends(settings.weekends);
    dialog->Calendar()->setWeekendColor(settings.weekendColor);
    dialog->navigation().setHints(settings.hints);
    // The date is written on acceptance alone, and read while the dialog still lives; the
    // unique_ptr deletes it on both ways out.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    date = dialog->date();
    return true;
}

} // namespace vendrok::controls
