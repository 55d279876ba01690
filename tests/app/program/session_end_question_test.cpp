// A termination signal that comes while the program asks whether to quit and
// lose the data it holds neither answers that question nor goes lost: the
// question stays, and the operator's answer decides the close as the
// session's own close would. "Да" closes the program (a running command
// stops after the record in hand); "Нет" keeps it, on the screen, with
// nothing stopped, and a later signal asks again.

#include "session_end_fixture.h"

#include "app/main_window/tform1.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scalesim/simulator.h"
#include "support/test_records.h"
#include "support_qt/expect_soon.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <string>
#include <tuple>

namespace vendrok::test {
namespace {

using app::ScopedDialogAnswers;

// How the operator asked the main window to close.
enum class Route { CloseBox, CloseButton, EscapeTwice, AfterACommand };

std::string routeName(Route route)
{
    switch (route) {
    case Route::CloseBox:
        return "CloseBox";
    case Route::CloseButton:
        return "CloseButton";
    case Route::EscapeTwice:
        return "EscapeTwice";
    case Route::AfterACommand:
        return "AfterACommand";
    }
    return "?";
}

class SessionEndInTheLossQuestion : public SessionEndFixture {
protected:
    static constexpr int kGoods = 20;

    // Autosave off and goods held for the simulated scale.
    void holdGoodsWithoutAutosave(scalesim::Simulator& sim)
    {
        start();
        setOption("CB_AutoSave", false);
        holdGoodsFor(sim, kGoods);
        catchTheSignal();
    }

    void askToClose(Route route)
    {
        switch (route) {
        case Route::CloseBox:
            pressCloseBox(form1());
            break;
        case Route::CloseButton:
            QTest::mouseClick(form1().button(1), Qt::LeftButton);
            break;
        case Route::EscapeTwice:
            activate(form1());
            QTest::keyClick(&form1(), Qt::Key_Escape);
            ASSERT_TRUE(form1().button(1)->hasFocus());
            QTest::keyClick(&form1(), Qt::Key_Escape);
            break;
        case Route::AfterACommand: {
            // A close granted while a command ran; the command read one more
            // record into memory, so the close asks again at its end.
            scale::ScaleContext& context = program().context();
            scale::BeginCommand(context);
            app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            EXPECT_FALSE(form1().close());
            context.Records.putGoods(goods(kGoods + 1, "Товар"));
            scale::EndCommand(context);
            break;
        }
        }
    }
};

class EachRoute : public SessionEndInTheLossQuestion,
                  public testing::WithParamInterface<std::tuple<Route, bool>> {};

TEST_P(EachRoute, TheQuestionStaysAndItsAnswerDecides)
{
    const auto [route, yes] = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    holdGoodsWithoutAutosave(sim);
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    signalThenAnswer(kLossQuestionEnd, yes);
    askToClose(route);
    ASSERT_SOON(answered);
    EXPECT_EQ(questionsSeenOpenAfterTheSignal, 1);
    if (yes) {
        EXPECT_SOON(closed.count() == 1);
        EXPECT_FALSE(form1().isVisible());
        EXPECT_TRUE(exists("FormINI/Vendrok.INI"));
        EXPECT_EQ(questionsAnswered, 0);
        return;
    }
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(mainWindowReachable());
    EXPECT_FALSE(exists("FormINI/Vendrok.INI"));
    EXPECT_FALSE(program().context().AbortFlag.terminationRaised());
    // That signal asks nothing more, and stopped nothing: an upload now,
    // whose transfer gives the windows their turns, sends every record.
    uploadGoodsFromTheMenu();
    EXPECT_EQ(goodsOn(sim), route == Route::AfterACommand ? 21u : 20u);
    EXPECT_EQ(questionsAnswered, 0);
    EXPECT_TRUE(mainWindowReachable());
    // The next signal is the session's end afresh: it asks, and "Да" closes.
    answerEveryQuestion(true);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_SOON(closed.count() == 1);
    EXPECT_EQ(questionsAnswered, 1);
    EXPECT_TRUE(exists("FormINI/Vendrok.INI"));
}

INSTANTIATE_TEST_SUITE_P(Routes, EachRoute,
                         testing::Combine(testing::Values(Route::CloseBox, Route::CloseButton,
                                                          Route::EscapeTwice, Route::AfterACommand),
                                          testing::Bool()),
                         [](const auto& info) {
                             return routeName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Yes" : "No");
                         });

// The close box pressed while an upload runs asks at once; the signal that
// comes then leaves the question and the upload as they are. "Да" stops the
// upload after the record in hand and closes; "Нет" lets it send every
// record, and the program stays.
class DuringAnUpload : public SessionEndInTheLossQuestion, public testing::WithParamInterface<bool> {};

TEST_P(DuringAnUpload, TheAnswerDecidesWhetherTheUploadStops)
{
    const bool yes = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    holdGoodsWithoutAutosave(sim);
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    signalThenAnswer(kLossQuestionEnd, yes);
    atRecord(sim, 3, [this] { pressCloseBox(form1()); });
    uploadGoodsFromTheMenu();
    ASSERT_TRUE(answered);
    EXPECT_EQ(questionsSeenOpenAfterTheSignal, 1);
    if (yes) {
        EXPECT_EQ(goodsOn(sim), 3u);
        EXPECT_SOON(closed.count() == 1);
        EXPECT_EQ(questionsAnswered, 0);
        return;
    }
    EXPECT_EQ(goodsOn(sim), static_cast<std::size_t>(kGoods));
    EXPECT_EQ(program().context().AbortFlag, 0);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(questionsAnswered, 0);
    EXPECT_TRUE(mainWindowReachable());
}

INSTANTIATE_TEST_SUITE_P(Answers, DuringAnUpload, testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// A session end whose close was refused is over, whether its own question or
// the operator's refused it: a close the operator answers "Да" during a
// later upload is the operator's, which lets the upload send every record,
// and the program closes after it.
enum class RefusedIn { ItsOwnQuestion, TheOperatorsQuestion };

class AfterARefusedSessionEnd : public SessionEndInTheLossQuestion,
                                public testing::WithParamInterface<RefusedIn> {};

TEST_P(AfterARefusedSessionEnd, AYesDuringALaterUploadLetsItFinish)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    holdGoodsWithoutAutosave(sim);
    if (GetParam() == RefusedIn::ItsOwnQuestion) {
        answerEveryQuestion(false);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_SOON(questionsAnswered == 1);
    } else {
        signalThenAnswer(kLossQuestionEnd, false);
        pressCloseBox(form1());
        ASSERT_SOON(answered);
    }
    ASSERT_TRUE(mainWindowReachable());

    const int askedBefore = questionsAnswered;
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    atRecord(sim, 10, [this] {
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        pressCloseBox(form1());
    });
    uploadGoodsFromTheMenu();
    EXPECT_EQ(goodsOn(sim), static_cast<std::size_t>(kGoods));
    EXPECT_SOON(closed.count() == 1);
    EXPECT_EQ(questionsAnswered, askedBefore);
}

INSTANTIATE_TEST_SUITE_P(Refusals, AfterARefusedSessionEnd,
                         testing::Values(RefusedIn::ItsOwnQuestion, RefusedIn::TheOperatorsQuestion),
                         [](const auto& info) {
                             return info.param == RefusedIn::ItsOwnQuestion ? "ItsOwnQuestion"
                                                                            : "TheOperatorsQuestion";
                         });

} // namespace
} // namespace vendrok::test
