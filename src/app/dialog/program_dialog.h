#pragma once

#include "app/dialog/dialog_request.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace vendrok::app {

class TF_Dialog;

// The program-wide dialog: every message, warning and yes/no question of the
// windows and of the scale and exchange code goes through ShowDialog. It
// answers true when the first button was pressed in any way and leaves the
// finer answer in DialogResultCode(); a question is acted on only when both
// say yes. One dialog at a time: while one shows, another call returns false
// at once and shows nothing. Left alone, a dialog closes itself after
// TF_Dialog::kSeconds, so an unattended program is never held by a question.
class ProgramDialog {
public:
    struct Answer {
        bool result = false;
        scale::DialogResultCode code = scale::DialogResultCode::Shown;
    };

    // restoreFromTray brings a program hidden to the notification area back
    // before each call, also when the call is then refused.
    explicit ProgramDialog(std::function<void()> restoreFromTray = {});
    ~ProgramDialog();
    ProgramDialog(const ProgramDialog&) = delete;
    ProgramDialog& operator=(const ProgramDialog&) = delete;

    bool ShowDialog(const DialogRequest& request);
    bool ShowDialog(const QString& title, const QString& text, scale::DialogIcon icon,
                    scale::DialogButtons buttons, bool centredText, QWidget* centreOn);
    scale::DialogResultCode DialogResultCode() const { return resultCode_; }
    // A question ("Да"/"Нет") acted on only when "Да" was really pressed.
    bool askYes(const QString& title, const QString& text, QWidget* centreOn);

    // The window now showing, or none.
    TF_Dialog* F_Dialog() const;
    bool isShowing() const;
    // Runs then once the window now showing has gone and its call has
    // returned its answer to the caller; at once when none shows.
    void afterTheAnswer(std::function<void()> then);

    // ---- Test seam ----
    // The next calls (of any instance) take these answers in order instead
    // of showing a window; the refusal while a window shows still applies.
    // Each request so answered is kept for the test to read.
    static void setNextAnswer(Answer answer);
    // When no answer is queued: this one, or (none) a real window.
    static void setDefaultAnswer(std::optional<Answer> answer);
    static void clearNextAnswers();
    static const std::vector<DialogRequest>& answeredRequests();

private:
    std::function<void()> restoreFromTray_;
    QPointer<TF_Dialog> current_;
    std::vector<std::function<void()>> afterTheAnswer_;
    scale::DialogResultCode resultCode_ = scale::DialogResultCode::Shown;
};

// Answers the program's dialogs from a list while it lives: for tests.
class ScopedDialogAnswers {
public:
    ScopedDialogAnswers() { ProgramDialog::clearNextAnswers(); }
    explicit ScopedDialogAnswers(std::initializer_list<ProgramDialog::Answer> answers);
    ~ScopedDialogAnswers() { ProgramDialog::clearNextAnswers(); }
    ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
    ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;

    static constexpr ProgramDialog::Answer kYes{true, scale::DialogResultCode::Yes};
    static constexpr ProgramDialog::Answer kNo{false, scale::DialogResultCode::No};
    static constexpr ProgramDialog::Answer kEscape{false, scale::DialogResultCode::Escape};
    static constexpr ProgramDialog::Answer kOk{true, scale::DialogResultCode::Yes};
};

} // namespace vendrok::app
