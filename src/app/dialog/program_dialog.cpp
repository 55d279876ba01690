/*
 * Runs one modal dialog at a time and gives back a true or false result plus a finer code. A call
 * first brings the program back from the tray, is refused while a window shows, then takes a
 * prepared test answer if there is one, and only otherwise opens a window and blocks in its event
 * loop. The window writes straight into resultCode_, so a caller must read the code before another
 * call changes it.
 */
#include "app/dialog/program_dialog.h"

#include "app/dialog/tf_dialog.h"

#include <deque>
#include <utility>

namespace vendrok::app {

namespace {

// One set serves all instances. Queued answers are used up from the front; fallback applies once
// the queue is empty and stays in force until it is replaced or cleared.
struct NextAnswers {
    std::deque<ProgramDialog::Answer> answers;
    std::optional<ProgramDialog::Answer> fallback;
    std::vector<DialogRequest> answered;
};

NextAnswers& nextAnswers()
{
    static NextAnswers instance;
    return instance;
}

} // namespace

ProgramDialog::ProgramDialog(std::function<void()> restoreFromTray)
    : restoreFromTray_(std::move(restoreFromTray))
{
}

ProgramDialog::~ProgramDialog()
{
    delete current_.data();
}

TF_Dialog* ProgramDialog::F_Dialog() const
{
    return current_;
}

bool ProgramDialog::isShowing() const
{
    return current_ && current_->isVisible();
}

bool ProgramDialog::ShowDialog(const DialogRequest& request)
{
    if (restoreFromTray_)
        restoreFromTray_();
    // A refused call leaves resultCode_ as it was and uses up no prepared answer.
    if (isShowing())
        return false;

    NextAnswers& seam = nextAnswers();
    if (!seam.answers.empty() || seam.fallback) {
        Answer answer;
        if (seam.answers.empty()) {
            answer = *seam.fallback;
        } else {
            answer = seam.answers.front();
            seam.answers.pop_front();
        }
        seam.answered.push_back(request);
        resultCode_ = answer.code;
        return answer.result;
    }

    // The window goes when the call ends, also when an exception passes;
    // whoever waits for the answer hears of it then.
    struct Release {
        QPointer<TF_Dialog>& current;
        std::vector<std::function<void()>>& waiting;
        // The result of exec is already computed when this runs. The pointer is cleared and the
        // list emptied before the callbacks start, so a callback can open another dialog without
        // being refused and without the same callbacks running twice.
        ~Release()
        {
            if (current) {
                current->hide();
                current->deleteLater();
            }
            current = nullptr;
            for (const auto& then : std::exchange(waiting, {}))
                then();
        }
    } release{current_, afterTheAnswer_};
    current_ = new TF_Dialog(resultCode_);
    current_->prepare(request);
    return current_->exec() == QDialog::Accepted;
}

bool ProgramDialog::ShowDialog(const QString& title, const QString& text, scale::DialogIcon icon,
                               scale::DialogButtons buttons, bool centredText, QWidget* centreOn)
{
    return ShowDialog(DialogRequest{title, text, icon, buttons, centredText, centreOn});
}

void ProgramDialog::afterTheAnswer(std::function<void()> then)
{
    if (isShowing())
        afterTheAnswer_.push_back(std::move(then));
    else
        then();
}

bool ProgramDialog::askYes(const QString& title, const QString& text, QWidget* centreOn)
{
    // The result is tested first because a refused call returns false with an older code still in
    // place. True with the code still at Shown is not a yes either.
    return ShowDialog(title, text, scale::DialogIcon::Question, scale::DialogButtons::YesNo, true,
                      centreOn) &&
           resultCode_ == scale::DialogResultCode::Yes;
}

void ProgramDialog::setNextAnswer(Answer answer)
{
    nextAnswers().answers.push_back(answer);
}

void ProgramDialog::setDefaultAnswer(std::optional<Answer> answer)
{
    nextAnswers().fallback = answer;
}

void ProgramDialog::clearNextAnswers()
{
    nextAnswers().answers.clear();
    nextAnswers().fallback.reset();
    nextAnswers().answered.clear();
}

const std::vector<DialogRequest>& ProgramDialog::answeredRequests()
{
    return nextAnswers().answered;
}

ScopedDialogAnswers::ScopedDialogAnswers(std::initializer_list<ProgramDialog::Answer> answers)
{
    ProgramDialog::clearNextAnswers();
    for (const auto& answer : answers)
        ProgramDialog::setNextAnswer(answer);
}

} // namespace vendrok::app
