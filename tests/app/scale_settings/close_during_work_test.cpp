// A window closed while its own read or write runs (the work's event pump
// lets the close box in) closes once that work has ended: the scale-settings
// and hot-key windows closed during their write, and every window that reads
// the scale as it shows closed during that read (it then closes, rather than
// leaving its modal loop waiting without a window).

#include "scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/program/program.h"
#include "app/scale_settings/tf_setting.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"
#include "support_qt/expect_soon.h"

#include <QDialog>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;

const std::string kRefusal = "Ошибка! Выполняется команда, дождитесь ее окончания.";

class CloseDuringWork : public ScaleWindowFixture {
protected:
    // Presses the window's close box (as the window system asks, also for
    // Alt+F4) right after the next frame went to the scale, inside the
    // command; `held` tells whether the window was still there after it.
    void closeBoxInTheNextExchange(QWidget& window, bool& insideCommand, bool& held)
    {
        program().context().Link.runAfterNextSend([&] {
            insideCommand = program().context().BusyDepth > 0;
            window.windowHandle()->close();
            held = window.isVisible();
        });
    }

    // A window closed under its showing leaves the modal loop that follows
    // waiting for a window that is gone: this ends such a loop, so that the
    // failure is told rather than the run held. It watches until deleted.
    static std::unique_ptr<QTimer> endAModalLoopLeftWithoutItsWindow(QWidget& window)
    {
        auto watch = std::make_unique<QTimer>();
        const int level = QThread::currentThread()->loopLevel();
        QObject::connect(watch.get(), &QTimer::timeout, &window, [level, &window] {
            if (QThread::currentThread()->loopLevel() <= level || window.isVisible())
                return;
            window.show();
            static_cast<QDialog&>(window).reject();
        });
        watch->start(10);
        return watch;
    }
};

// F2 writes; the close box pressed during the write waits for its last
// frame, and the window then closes without asking again (nothing is left
// unwritten) and without refusing anything as a command that runs.
TEST_F(CloseDuringWork, TheSettingsAndHotKeyWindowsCloseOnceTheirWriteHasEnded)
{
    struct Window {
        const char* className;
        const char* opens;
        std::function<void(QWidget&)> change;
        std::function<void()> checkWritten;
    };
    startWith(scale::ScaleModel::LP16);
    const std::vector<Window> windows{
        {"vendrok::app::TF_Setting", "N34",
         [](QWidget& w) { w.findChild<TExSpinEdit*>(QStringLiteral("ExSpinEdit1"))->SetIntValue(123); },
         [this] {
             // Advertising lines, date, time, then the user settings.
             EXPECT_EQ(opcodesReceived(), (std::vector<int>{0x94, 0x99, 0x9A, 0x8A}));
         }},
        {"vendrok::app::TF_KeysPLU", "N32",
         [](QWidget& w) { w.findChild<TExSpinEdit*>(QStringLiteral("N01"))->SetIntValue(12); },
         [this] { EXPECT_EQ(hotKeyOnScale(1), 12u); }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.className);
        bool ran = false;
        whenModal(window.className, [&](QWidget& w) {
            ran = true;
            window.change(w);
            sim->frames().clear();
            bool insideCommand = false;
            bool held = false;
            closeBoxInTheNextExchange(w, insideCommand, held);
            const auto questions = ProgramDialog::answeredRequests().size();
            ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            QTest::keyClick(&w, Qt::Key_F2);
            EXPECT_TRUE(insideCommand);
            EXPECT_TRUE(held) << "closed under the write";
            EXPECT_SOON(!w.isVisible());
            EXPECT_EQ(ProgramDialog::answeredRequests().size(), questions + 1);
            window.checkWritten();
            EXPECT_FALSE(loggedRed(kRefusal));
        });
        trigger(window.opens);
        EXPECT_TRUE(ran);
    }
}

// Each showing of these windows reads the scale; the close box pressed
// during that read closes the window once the read has ended, and the
// opener gets control back.
TEST_F(CloseDuringWork, EveryWindowThatReadsAsItShowsClosesOnceTheReadHasEnded)
{
    startWith(scale::ScaleModel::LP16);
    struct Window {
        const char* name;
        QWidget& window;
        const char* opens;
    };
    const std::vector<Window> windows{
        {"goods editor", program().F_ChnGoods(), "N29"},
        {"message editor", program().F_ChnMessage(), "N30"},
        {"settings", program().F_Setting(), "N34"},
        {"hot keys", program().F_KeysPLU(), "N32"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        sim->frames().clear();
        bool insideCommand = false;
        bool held = false;
        closeBoxInTheNextExchange(w.window, insideCommand, held);
        const auto watch = endAModalLoopLeftWithoutItsWindow(w.window);
        // Returns when the window's modal loop has ended.
        trigger(w.opens);
        EXPECT_TRUE(insideCommand);
        EXPECT_TRUE(held) << "closed under the read";
        EXPECT_FALSE(w.window.isVisible());
        EXPECT_FALSE(sim->frames().received().empty());
        EXPECT_FALSE(loggedRed(kRefusal));
    }
}

} // namespace
} // namespace vendrok::test
