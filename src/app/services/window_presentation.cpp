/*
 * Passes requests about the program's visible state on to the main window and its parts, the table
 * windows and the dialog, converting text between std::string and QString on the way. Status
 * texts, the caption and the scale selection are read back from the widgets, which hold the state
 * themselves. The main window is used without a check, so it has to exist before these calls; the
 * table windows and the hot-key window may be absent, and calls meant for them then do nothing.
 */
#include "app/services/window_services.h"

#include "app/common/qt_text.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/program/program.h"
#include "app/table_window/tf_search.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

// The roles that show the program's state: status lines, table windows,
// tray, info window, scale list and the main window's timers.

namespace vendrok::app {

// With noData set only the main window's line changes, and the table window keeps the caption it
// had.
void WindowServices::setGoodsStatusLine(std::string_view text, bool noData)
{
    program_.Form1().setStatusLine(7, qtText(text), noData);
    // The table window takes the line as its caption while it has rows.
    if (app::TableWindows* tables = program_.tables(); tables && !noData)
        tables->F_SearchGoods().SetCaption(std::string(text));
}

std::string WindowServices::goodsStatusLine() const
{
    return stdText(program_.Form1().label(7)->text());
}

void WindowServices::setMessagesStatusLine(std::string_view text, bool noData)
{
    program_.Form1().setStatusLine(8, qtText(text), noData);
    // The status line is already set by now, so it is right even when there are no table windows
    // to take the caption.
    if (app::TableWindows* tables = program_.tables(); tables && !noData)
        tables->F_SearchMessages().SetCaption(std::string(text));
}

std::string WindowServices::messagesStatusLine() const
{
    return stdText(program_.Form1().label(8)->text());
}

std::string WindowServices::connectionLine() const
{
    return stdText(program_.Form1().label(2)->text());
}

void WindowServices::setConnectionLine(std::string_view text)
{
    program_.Form1().label(2)->setText(qtText(text));
}

// The label is the source: whatever changes its text changes the version reported here.
std::string WindowServices::versionText() const
{
    return stdText(program_.Form1().label(5)->text());
}

std::string WindowServices::mainCaption() const
{
    return stdText(program_.Form1().windowTitle());
}

void WindowServices::setMainCaption(std::string_view text)
{
    program_.Form1().setWindowTitle(qtText(text));
}

// Only stores the text; unlike setMainCaption, it touches no widget.
void WindowServices::setApplicationTitle(std::string_view text)
{
    applicationTitle_ = text;
}

void WindowServices::setCloseButtonCaption(std::string_view text)
{
    program_.Form1().button(1)->setText(qtText(text));
}

// The form's close event can refuse, and the result of close is dropped, so a caller must not take
// the window for closed on return.
void WindowServices::closeMainWindow()
{
    program_.Form1().close();
}

void WindowServices::goodsRowRemoved(std::int32_t plu)
{
    if (app::TableWindows* tables = program_.tables())
        tables->lists().goodsRowRemoved(plu);
}

void WindowServices::goodsRowsChanged(std::int32_t plu)
{
    if (app::TableWindows* tables = program_.tables())
        tables->lists().goodsRowsChanged(plu);
}

void WindowServices::messageRowRemoved(std::int32_t number)
{
    if (app::TableWindows* tables = program_.tables())
        tables->lists().messageRowRemoved(number);
}

void WindowServices::messageRowsChanged(std::int32_t number)
{
    if (app::TableWindows* tables = program_.tables())
        tables->lists().messageRowsChanged(number);
}

void WindowServices::showTrayIcon()
{
    program_.Form1().tray().showIcon();
}

void WindowServices::hideTrayIcon()
{
    program_.Form1().tray().hideIcon();
}

void WindowServices::setTrayPicture(int picture)
{
    program_.Form1().tray().setPicture(picture);
}

void WindowServices::setTrayCountdownText(std::string_view text)
{
    program_.Form1().tray().setCountdownText(qtText(text));
}

bool WindowServices::trayHidden() const
{
    return program_.Form1().tray().TrayHidden();
}

void WindowServices::HideToTray()
{
    program_.Form1().tray().HideToTray();
}

void WindowServices::RestoreFromTray()
{
    program_.Form1().tray().RestoreFromTray();
}

void WindowServices::repaintHotKeysWindow()
{
    // repaint draws at once, without waiting for the event loop as update would.
    if (QWidget* hotKeys = window(scale::AppWindow::HotKeys); hotKeys && hotKeys->isVisible())
        hotKeys->repaint();
}

// The dialog answers for itself; the others are looked up among the registered windows, and one
// not found there counts as not showing. A window that is minimised or covered by others still
// counts as showing.
bool WindowServices::isWindowShowing(scale::AppWindow which) const
{
    if (which == scale::AppWindow::Dialog)
        return program_.dialog().isShowing();
    const QWidget* w = window(which);
    return w && w->isVisible();
}

// No window is passed as the exception, so any active modal window counts.
bool WindowServices::modalWindowShowing() const
{
    return modalWindowShowingOver(nullptr);
}

bool WindowServices::modalWindowShowingOver(const QWidget* window) const
{
    // The front modal window is the one the operator is answering.
    const QWidget* front = QApplication::activeModalWidget();
    // Only the front window is compared. If modal A is open with modal B over it, asking for A
    // gives true and asking for B gives false.
    return front != nullptr && front != window;
}

void WindowServices::chooseInfoView(bool plainText)
{
    program_.Form1().infoView().chooseView(plainText);
}

void WindowServices::showInfoInBrowser(const std::filesystem::path& file)
{
    program_.Form1().infoView().showFile(file);
}

void WindowServices::showInfoText(std::string_view text)
{
    program_.Form1().infoView().showText(qtText(text));
}

void WindowServices::openDocument(const std::filesystem::path& file)
{
    openWithDesktop(file);
}

std::vector<std::string> WindowServices::scaleNames() const
{
    const QComboBox* list = program_.Form1().ComboBox1();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(list->count()));
    // Names keep the list's order, so a position in the result matches selectedScaleIndex and
    // selectScale, until the list changes.
    for (int i = 0; i < list->count(); ++i)
        names.push_back(stdText(list->itemText(i)));
    return names;
}

// Gives -1 when no entry is selected.
int WindowServices::selectedScaleIndex() const
{
    return program_.Form1().ComboBox1()->currentIndex();
}

void WindowServices::selectScale(int index)
{
    QComboBox* list = program_.Form1().ComboBox1();
    // An index outside the list clears the selection: with 3 entries, 0 to 2 select, while 3 or -4
    // becomes -1.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// At the given place, as the loader puts its entry for parameters from a
// file at the top; the next rebuild of the list sorts it again.
void WindowServices::insertScaleEntry(int index, std::string_view name)
{
    QComboBox* list = program_.Form1().ComboBox1();
    // The upper bound is the count itself, so that an entry can go at the end: with 3 entries, 9
    // becomes 3 and -1 becomes 0. Entries from that place on move down by one, so indexes fetched
    // earlier may now mean another scale.
    list->insertItem(std::clamp(index, 0, list->count()), qtText(name));
}

void WindowServices::LoadScaleList()
{
    program_.Form1().LoadScaleList();
}

void WindowServices::LoadScaleSettings()
{
    program_.Form1().LoadScaleSettings();
}

// Calls the change handler directly, so it runs even when the index is the same as before, a case
// in which the combo box sends no change signal.
void WindowServices::applyScaleSelection()
{
    program_.Form1().ComboBox1Change();
}

void WindowServices::restoreMainWindowSettings()
{
    program_.Form1().restoreMainWindowSettings();
}

void WindowServices::setTimerActive(scale::MainTimer timer, bool active)
{
    QTimer* t = program_.Form1().timer(timer);
    if (active)
        t->start();
    else
        t->stop();
}

bool WindowServices::timerActive(scale::MainTimer timer) const
{
    return program_.Form1().timer(timer)->isActive();
}

} // namespace vendrok::app
