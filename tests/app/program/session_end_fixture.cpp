/*
 * Answers the program's questions from a timer, because the test's own call is still inside the
 * modal window when they show. Each tick looks at the modal window in front; the first question
 * after signalThenAnswer gets a SIGTERM before its click, and later ones get everyAnswer_.
 */
#include "session_end_fixture.h"

#include "app/dialog/tf_dialog.h"
#include "app/main_window/tform1.h"
#include "app/program/session_end.h"
#include "app/program/termination_signal.h"

#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>

namespace vendrok::test {

SessionEndFixture::SessionEndFixture()
{
    // With no default answer set, a question shows as a window for the timer to find.
    app::ProgramDialog::setDefaultAnswer(std::nullopt);
}

// Defined here, where the types the header only declares are complete, as the unique_ptr members
// need.
SessionEndFixture::~SessionEndFixture() = default;

void SessionEndFixture::catchTheSignal()
{
    termination_ = std::make_unique<app::TerminationSignal>([this] {
        ++signalCalls;
        app::endSession(program());
    });
}

void SessionEndFixture::signalThenAnswer(const QString& text, bool yes)
{
    answered = false;
    first_ = FirstQuestion{text, yes};
    answerEveryQuestion(false);
}

void SessionEndFixture::answerEveryQuestion(bool yes)
{
    everyAnswer_ = yes;
    // The timer already runs, so only the answer changes.
    if (poll_)
        return;
    poll_ = std::make_unique<QTimer>();
    poll_->setInterval(5);
    QObject::connect(poll_.get(), &QTimer::timeout, [this] { answerTheQuestionInFront(); });
    poll_->start();
}

void SessionEndFixture::answerTheQuestionInFront()
{
    auto* question = qobject_cast<app::TF_Dialog*>(QApplication::activeModalWidget());
    if (answering_ || !question || !question->asks() || !question->isVisible())
        return;
    // Keeps a tick that comes during the waits below from taking the same question again.
    answering_ = true;
    question->activateWindow();
    EXPECT_SOON(QApplication::activeWindow() == question);
    if (!first_) {
        ++questionsAnswered;
        clickAnswer(*question, everyAnswer_);
        answering_ = false;
        return;
    }
    // Emptied as it is read, so the signal is raised for one question only.
    const FirstQuestion first = *std::exchange(first_, std::nullopt);
    const int callsBefore = signalCalls;
    const auto* label = question->findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_TRUE(label && label->text().contains(first.text)) << (label ? label->text().toStdString() : "");
    EXPECT_EQ(std::raise(SIGTERM), 0);
    EXPECT_SOON(signalCalls == callsBefore + 1);
    if (question->isVisible() && mainWindowReachable())
        ++questionsSeenOpenAfterTheSignal;
    // A question the signal closed leaves nothing to click.
    if (question->isVisible())
        clickAnswer(*question, first.yes);
    answered = true;
    answering_ = false;
}

void SessionEndFixture::clickAnswer(QWidget& question, bool yes)
{
    auto* button =
        question.findChild<QPushButton*>(yes ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool SessionEndFixture::mainWindowReachable()
{
    // A visible window has its handle, so the order of the two checks keeps windowHandle() from
    // being null.
    return form1().isVisible() && form1().windowHandle()->handle() != nullptr;
}

} // namespace vendrok::test
