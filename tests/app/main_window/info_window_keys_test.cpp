// Ctrl+C in the main window clears the info window, as its menu item says,
// also while the info window has the focus and text is selected there: one
// key, one meaning. Copying stays on the info window's context menu.

#include "../app_fixture.h"

#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"

#include "scale/context/scale_context.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>

namespace vendrok::test {
namespace {

class InfoWindowKeys : public AppFixture {};

TEST_F(InfoWindowKeys, CtrlCClearsTheInfoWindowEvenWithTextSelectedInIt)
{
    start();
    scale::ScaleContext& context = program().context();
    for (const bool plainText : {false, true}) {
        SCOPED_TRACE(plainText ? "memo" : "browser");
        // The options window applies the view as it closes.
        activate(fProgParam());
        find<QCheckBox>(fProgParam(), "CB_TXT_Log")->setChecked(plainText);
        fProgParam().close();
        QWidget* view = plainText ? static_cast<QWidget*>(form1().infoView().Memo1())
                                  : static_cast<QWidget*>(form1().infoView().WebBrowser1());
        const auto text = [view, plainText] {
            return plainText ? static_cast<QPlainTextEdit*>(view)->toPlainText()
                             : static_cast<QTextBrowser*>(view)->toPlainText();
        };
        context.Log.LogLine(2, "команда \"проверка\"");
        ASSERT_SOON(text().contains(QStringLiteral("проверка")));
        QApplication::clipboard()->setText(QStringLiteral("прежнее"));
        activate(form1());
        view->setFocus();
        ASSERT_SOON(view->hasFocus());
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(exists("CAS_Log.html"));
        EXPECT_SOON(!text().contains(QStringLiteral("проверка")));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("прежнее"));
    }
}

} // namespace
} // namespace vendrok::test
