// The info window after a report whose page cannot be saved, and after it is
// cleared with its empty page unsaved: never the page of an earlier report,
// always the red line that says why; in the browser and in the plain-text
// memo alike.

#include "../scale_settings/scale_window_fixture.h"

#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"

#include "scale/context/scale_context.h"
#include "support_qt/expect_soon.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBrowser>

#include <filesystem>

namespace vendrok::test {
namespace {

class ReportPage : public ScaleWindowFixture {
protected:
    void scaleWeighs(int grams)
    {
        sim->withState([grams](auto&, scalesim::ScaleMemory& memory) { memory.display.weight = grams; });
    }
};

TEST_F(ReportPage, APageThatCannotBeSavedIsNeverShownAsTheNewOne)
{
    startWith(scale::ScaleModel::LP16);
    const std::filesystem::path page = program().context().Report.ReportFilePath();
    const QString failure =
        QString::fromStdString("Ошибка записи файла: \"" + page.string() + "\": Это каталог.");
    for (const bool plainText : {false, true}) {
        SCOPED_TRACE(plainText ? "memo" : "browser");
        // The options window applies the view as it closes.
        activate(fProgParam());
        find<QCheckBox>(fProgParam(), "CB_TXT_Log")->setChecked(plainText);
        fProgParam().close();
        const auto shown = [this, plainText] {
            return plainText ? form1().infoView().Memo1()->toPlainText()
                             : form1().infoView().WebBrowser1()->toPlainText();
        };

        std::filesystem::remove_all(page);
        scaleWeighs(1250);
        trigger("N39");
        ASSERT_SOON(shown().contains(QStringLiteral("1.250")));

        // The next page cannot be saved: a folder stands where it goes.
        std::filesystem::remove(page);
        std::filesystem::create_directory(page);
        scaleWeighs(2500);
        trigger("N39");
        EXPECT_SOON(shown().contains(failure));
        EXPECT_FALSE(shown().contains(QStringLiteral("1.250")));
        EXPECT_TRUE(shown().contains(QStringLiteral("Команда выполнена успешно.")));

        // Cleared, the window holds only why its page is missing.
        trigger("N16");
        EXPECT_SOON(!shown().contains(QStringLiteral("Команда выполнена успешно.")));
        EXPECT_TRUE(shown().contains(failure));
        EXPECT_FALSE(shown().contains(QStringLiteral("1.250")));
    }
}

} // namespace
} // namespace vendrok::test
