#pragma once

#include "app/dialog/dialog_request.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace vendrok::app {

// The window of the program-wide dialog: a system icon, a bold text, zero, one
// or two buttons, and a caption counting down the seconds before it closes by
// itself. One is made for each call of ProgramDialog::ShowDialog.
//
// The window keeps a finer answer than its modal result: how it was closed
// (see scale::DialogResultCode), written into the code it is given.
class TF_Dialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kSeconds = 180;

    TF_Dialog(scale::DialogResultCode& resultCode, QWidget* parent = nullptr);

    // Fills the window from the request and starts the countdown.
    void prepare(const DialogRequest& request);

    // A question the operator answers with one of two buttons, as against a
    // notice that only tells something.
    bool asks() const;

    // One tick of the countdown (the timer's handler; tests call it directly).
    void Timer1Timer();
    int secondsLeft() const { return secondsLeft_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void placeOver(QWidget* window);
    // The first and second buttons' click handlers: a code only when the
    // press came from Enter or Space.
    void recordKeyedPress(scale::DialogResultCode code);
    void noteKey(const QKeyEvent* event);

    scale::DialogResultCode& resultCode_;
    scale::DialogIcon icon_ = scale::DialogIcon::Warning;
    scale::DialogButtons buttons_ = scale::DialogButtons::Ok;
    QString title_;
    QPointer<QWidget> centreOn_;
    int secondsLeft_ = kSeconds;
    bool enterPressed_ = false;
    char16_t lastKeyChar_ = 0;
    bool laidOut_ = false;

    QWidget* panel1_;
    QLabel* label1_;
    QWidget* panel2_;
    QPushButton* bitBtn1_;
    QPushButton* bitBtn2_;
    QLabel* label2_;
    QWidget* panel3_;
    QLabel* image1_;
    QTimer* timer1_;
};

} // namespace vendrok::app
