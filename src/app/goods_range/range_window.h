#pragma once

#include "scale/context/spin_bounds.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vendrok::controls {
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::app {

class Program;

// What sets one range window apart from the others.
struct RangeWindowKind {
    const char* objectName; // also the settings file's name, FormINI/<objectName>.INI
    const char* className;  // the settings file's section
    scale::SpinBounds firstBounds;
    scale::SpinBounds lastBounds;
    int typedDigits;
    QString heading;
    QString actionCaption;
    QString lastNote = {}; // a small line above the last number
};

// A small window that asks for a range of numbers and runs one operation of
// the scale over it: the goods and message range reads and the goods
// deletion. It keeps the two numbers in its settings file. While the
// operation runs, the stop button shows, takes Esc, and the window refuses
// to close.
class RangeWindow : public QDialog {
    Q_OBJECT

public:
    RangeWindow(Program& program, QWidget* parent, const RangeWindowKind& kind);
    ~RangeWindow() override;

    controls::TExSpinEdit* first() const { return exSpinEdit1_; }
    controls::TExSpinEdit* last() const { return exSpinEdit2_; }
    bool running() const { return running_; }
    controls::TFormStorage& FormStorage1() const { return *formStorage1_; }

    // The action button.
    virtual void Button1Click() = 0;

    static const QString kRangeError;

protected:
    // The operation's controls while it runs: the stop button shows (focused
    // when enabled), the rest is disabled and the stop request cleared; all
    // comes back however the run ends.
    class Run {
    public:
        Run(RangeWindow& window, bool stopEnabled);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        RangeWindow& window_;
    };

    // The two numbers settled as leaving their fields would settle them (a
    // number typed beyond its bounds brought into them); false, after
    // telling the operator, when the first is then above the last.
    bool rangeTaken();
    // The stop button was pressed (or Esc taken) during the last run.
    bool stopRequested() const { return stopRequested_; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Enter in a number starts the action rather than moving on.
    bool enterStartsAction = false;
    // Esc closes at once, not only from the close button.
    bool escapeCloses = false;

    Program& program_;
    QLabel* label1_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;

private:
    void Button3Click();
    bool handleEscape();

    controls::TFormStorage* formStorage1_;
    controls::TExSpinEdit* exSpinEdit1_ = nullptr;
    controls::TExSpinEdit* exSpinEdit2_ = nullptr;
    bool running_ = false;
    bool stopRequested_ = false;
    bool restored_ = false;
};

} // namespace vendrok::app
