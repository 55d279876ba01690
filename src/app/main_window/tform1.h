#pragma once

#include "app/main_window/record_windows.h"
#include "scale/commands/write_mode.h"
#include "scale/context/app_service_kinds.h"
#include "scale/records/cmd_result.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vendrok::controls {
class TFormStorage;
}
namespace vendrok::app {

class CommandLineRunner;
class FileDialogs;
class HelpContextPages;
class InfoView;
class Program;
class ScaleServerRunner;
class TrayControl;
class TrayIconPort;

// The main window: the scale list and the connection line, the write-mode
// banner, the goods and messages status lines, the info window (the operation
// log or a report), the progress gauge with its label, the stop and close
// buttons, the menus, the timers of the unattended modes and the tray icon.
// It decides whether the program may close, and saves the settings on the way
// out.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    TForm1(Program& program, std::unique_ptr<TrayIconPort> trayIcon);
    ~TForm1() override;

    // ---- Write mode (the banner Label3) ----
    bool WriteMode() const { return writeMode_; }
    void setWriteMode(bool memoryOnly);
    // The mode the banner shows, as the scale commands take it.
    scale::WriteMode commandWriteMode() const
    {
        return writeMode_ ? scale::WriteMode::MemoryOnly : scale::WriteMode::ScaleAndMemory;
    }
    // Draws the banner on the label and, with explain, shows what the mode means.
    void ShowWriteMode(QLabel* label, bool explain);
    // Toggles the mode (the banner's click, Ctrl+R and its menu item).
    void Label3Click(QLabel* sender);
    // The scale-and-memory mode on the banner while a run that writes to the
    // scale whatever the operator's mode lasts (the goods read window, the
    // uploads, the scale server's check, a command-line job). The operator's
    // own mode comes back afterwards, and is the one stored if the program
    // ends meanwhile.
    class ForcedScaleMode {
    public:
        explicit ForcedScaleMode(TForm1& form);
        ~ForcedScaleMode();
        ForcedScaleMode(const ForcedScaleMode&) = delete;
        ForcedScaleMode& operator=(const ForcedScaleMode&) = delete;

    private:
        TForm1& form_;
        std::optional<bool> outer_;
    };
    // Runs work under ForcedScaleMode.
    template <class Work> void forcedScaleRun(Work&& work)
    {
        ForcedScaleMode mode(*this);
        std::forward<Work>(work)();
    }

    // ---- Scale list (ComboBox1) ----
    QComboBox* ComboBox1() const { return comboBox1_; }
    void LoadScaleList();
    void LoadScaleSettings();
    void ComboBox1Change();
    // A new scale entry ("ЗП", Alt+C, Ins); true when one was added.
    bool Button3Click();
    // Deletes the selected entry after asking.
    void deleteSelectedScale();
    // Opens the connection window ("ПР").
    void Button6Click();
    void insertScaleEntry(const QString& name);
    // Selects the entry of that name (letter case ignored), if any.
    void selectScaleNamed(const QString& name);
    void restoreMainWindowSettings();

    // ---- Status, progress and activity ----
    QLabel* label(int number) const;
    QProgressBar* Gauge1() const { return gauge1_; }
    QPushButton* button(int number) const;
    // The goods (7) or messages (8) status line; an empty set's line stands out.
    void setStatusLine(int number, const QString& text, bool noData);
    void setGaugePercentText(bool on);
    // The progress text over the gauge (Label4); the gauge is named by it
    // for screen readers, which read its position as its value.
    void setProgressText(const QString& text);
    void setGauge(int min, int max, int position);

    // ---- Busy look ----
    void enterBusyLook(bool stopButtonEnabled);
    void leaveBusyLook();

    // ---- Record windows and the table windows' hooks ----
    // Filled in by whoever makes the tables and the editors.
    RecordWindows& recordWindows() { return recordWindows_; }
    // Enter (or Ctrl+Enter), Insert and Delete on a goods or messages table
    // row whose ID is resultId.
    void GoodsRowEdit(const QString& resultId);
    void GoodsRowInsert(const QString& resultId);
    void GoodsRowDelete(const QString& resultId);
    void MessageRowEdit(const QString& resultId);
    void MessageRowInsert(const QString& resultId);
    void MessageRowDelete(const QString& resultId);

    // ---- Info window ----
    InfoView& infoView() const { return *infoView_; }
    // Empties the report, deletes the log and shows the empty report.
    void N16Click();

    // ---- Timers of the unattended modes and of the link ----
    QTimer* timer(scale::MainTimer which) const;

    TrayControl& tray() const { return *tray_; }
    // The program ends: the window stops reacting to what its peers do.
    void prepareForEnd();
    FileDialogs& fileDialogs() const { return *fileDialogs_; }

    // ---- Closing ----
    // Scale-server mode: "Закрыть" asked and the answer was yes, or the session ends.
    bool CloseAllowed() const { return closeAllowed_; }
    void allowClose() { closeAllowed_ = true; }
    // The close the end of the session asks for: allowed in scale-server
    // mode, and where the mode's rules let it go ahead, the running command
    // is stopped so the program ends soon; where they keep the program open,
    // nothing is stopped. Asked while a close's question is open, it is that
    // close: the question stays, and its answer decides as the session's.
    void closeAsSessionEnds();
    // A close asks whether to lose the data memory holds, and waits for the
    // answer.
    bool closeAsks() const { return closeAsks_; }
    // The connection test ("ТЕСТ", F5) and the state report: reads the
    // scale's status and shows it as a report; its command status stays in
    // LastStatus.
    void N1Click();
    scale::CmdResult LastStatus;

signals:
    // A close granted while a command ran is carried out now that it ended.
    void deferredCloseDue();
    // The window closed for good: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // tform1_layout.cpp
    void buildLayout();
    void buildTimers();
    // tform1_menus.cpp
    struct MenuEntry {
        const char* name;
        QString caption;
        QKeySequence shortcut;
    };
    // When an item may run: the menu shows it enabled by allowed while open;
    // a shortcut or a click that comes while it is not allowed gets refuse,
    // or, without one, goes to the handler, which tests for itself.
    struct MenuRule {
        std::function<bool()> allowed;
        std::function<void()> refuse;
        QAction* action = nullptr;
    };
    QAction* addItem(QMenu* menu, const MenuEntry& entry, std::function<void()> handler, MenuRule rule);
    QAction* addItem(QMenu* menu, const MenuEntry& entry, std::function<void()> handler);
    void showMenuRules(bool menuOpen);
    void buildMenus();
    void buildActions();
    void buildScaleListMenu();
    void Action7Execute();
    void NN2Click();
    void Label5Click();
    void N33Click();
    void N46Click();
    void N50Click();
    // tform1_close.cpp
    // The mode's rules for a close request (they may hide to the tray or
    // ask); true when the program may close. Not closingNow (a command
    // runs), what belongs to the close itself (the tables file, the tray
    // icon) is left to the rules' second run at the command's end.
    bool FormCloseQuery(bool closingNow);
    QString lossQuestion() const;
    void FormClose();
    void Button1Click();
    bool handleEscape(QObject* watched, QEvent* event);

    void FormShow();
    void FormActivate();
    // Keys of the scale list while it is not dropped down; true when used.
    bool ComboBox1KeyDown(int key);

    Program& program_;
    bool writeMode_ = false;
    // The operator's mode while a forced one is in use.
    std::optional<bool> operatorWriteMode_;
    bool shown_ = false;
    bool closeAllowed_ = false;
    // A close was granted while a command ran, and comes at its end.
    bool closePending_ = false;
    // The close request in hand is the end of the session's.
    bool sessionEnding_ = false;
    // The loss question is open; the end of the session came meanwhile.
    bool closeAsks_ = false;
    bool sessionEndedDuringQuestion_ = false;
    // The loss question answered yes while a command ran.
    std::optional<QString> lossAccepted_;
    bool ending_ = false;
    bool busyLook_ = false;
    bool ScaleListFocused = false;
    QPointer<QWidget> focusBeforeBusy_;
    QPointer<QWidget> focusElsewhereBeforeBusy_;

    QComboBox* comboBox1_ = nullptr;
    std::array<QPushButton*, 9> buttons_{}; // Button1..Button8 at [1..8]
    std::array<QLabel*, 9> labels_{};       // Label1..Label8 at [1..8]
    QProgressBar* gauge1_ = nullptr;
    InfoView* infoView_ = nullptr;
    std::array<QTimer*, 5> timers_{};
    QList<QMenu*> topMenus_;
    QList<QAction*> busyActions_; // disabled while a command runs
    std::vector<MenuRule> rules_;
    RecordWindows recordWindows_;
    QMenu* popupMenu1_ = nullptr;
    std::unique_ptr<TrayControl> tray_;
    std::unique_ptr<FileDialogs> fileDialogs_;
    std::unique_ptr<HelpContextPages> helpContextPages_;
    controls::TFormStorage* formStorage2_ = nullptr;
    // The command-line job: examined when the window first shows, run by
    // Timer1, followed by the close countdown on CloseTimer.
    std::unique_ptr<CommandLineRunner> commandLineRunner_;
    // The scale-server mode: started and stopped on Timer_StartStopSS, its
    // second on Timer_SS.
    std::unique_ptr<ScaleServerRunner> scaleServerRunner_;
};

} // namespace vendrok::app
