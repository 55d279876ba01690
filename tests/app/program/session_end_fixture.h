#pragma once

#include "../close_fixture.h"

#include <QString>

#include <memory>
#include <optional>

class QTimer;

namespace vendrok::app {
class TerminationSignal;
}

namespace vendrok::test {

// The program with the termination signal's real path installed (the signal
// raised in the test comes back as the program's end of the session) and its
// questions shown as windows, for the operator's mouse to answer.
class SessionEndFixture : public CloseFixture {
protected:
    SessionEndFixture();
    ~SessionEndFixture() override;

    // Installs the signal's handling; the program must have started.
    void catchTheSignal();

    // Once a question of the program holding `text` shows: the signal comes,
    // the question and the main window are still there when the program has
    // taken it, and the operator answers with the mouse ("Да" or "Нет"). The
    // questions after it are answered "Нет", and counted.
    void signalThenAnswer(const QString& text, bool yes);
    // Every question of the program that shows from now on is answered so,
    // and counted (a notice is left alone).
    void answerEveryQuestion(bool yes);
    // Clicks the answer in a question of the program.
    static void clickAnswer(QWidget& question, bool yes);

    // The main window shows, with its window on the screen.
    bool mainWindowReachable();

    int signalCalls = 0;
    // The question signalThenAnswer waits for was answered, and the signal
    // had left it open.
    bool answered = false;
    int questionsSeenOpenAfterTheSignal = 0;
    // The questions answered besides that one.
    int questionsAnswered = 0;

private:
    void answerTheQuestionInFront();

    struct FirstQuestion {
        QString text;
        bool yes;
    };
    std::optional<FirstQuestion> first_;
    bool everyAnswer_ = false;
    bool answering_ = false;
    std::unique_ptr<QTimer> poll_;
    std::unique_ptr<app::TerminationSignal> termination_;
};

} // namespace vendrok::test
