// Every control of every window has an accessible name, taken from its
// caption or from the label that names it, as a screen reader reads it.

#include "../app_fixture.h"

#include "app/connection/tf_param.h"
#include "app/goods_deletion/tf_delete_goods.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_range/tf_read_goods.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/tform1.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/message_range/tf_read_messages.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/scale_settings/tf_setting.h"

#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support/test_records.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace vendrok::test {
namespace {

// Walks the widgets inside a window and asks Qt's accessibility layer for the name of each one the
// operator can use, collecting those whose name is blank. Two tests pass on an empty list: one
// hands over windows taken straight from the program object, the other reaches the goods table
// through a menu action and inspects it while it is open as a modal. The last test skips the walk
// and compares exact names of two number fields in each range window.
class WindowNames : public AppFixture {};

// The operator's controls of a window that a screen reader would read out
// without a name.
QStringList unnamedControls(QWidget& window)
{
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The casts also match subclasses, so a program's own edit or button class counts; labels
        // and plain containers do not.
        const bool operated = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                              qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QComboBox*>(control) ||
                              qobject_cast<QTextEdit*>(control);
        // A line edit inside a spin box or combo is read with its owner.
        const bool part =
            qobject_cast<QLineEdit*>(control) && (qobject_cast<QAbstractSpinBox*>(control->parentWidget()) ||
                                                  qobject_cast<QComboBox*>(control->parentWidget()));
        // isVisibleTo asks whether the control would show if its window did, so it works on
        // windows not yet opened. With isVisible their controls would all be skipped and the test
        // would pass unchecked.
        if (!operated || part || !control->isVisibleTo(&window) || control->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
        // A name made only of spaces counts as missing, and so does a control with no interface at
        // all.
        if (!read || read->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') +
                           control->objectName();
    }
    return unnamed;
}

TEST_F(WindowNames, EveryControlOfEveryWindowHasAName)
{
    start();
    app::Program& p = program();
    const std::vector<std::pair<const char*, QWidget*>> windows{
        {"Form1", &p.Form1()},
        {"F_Param", &p.F_Param()},
        {"F_ProgParam", &p.F_ProgParam()},
        {"F_ChnGoods", &p.F_ChnGoods()},
        {"F_ChnMessage", &p.F_ChnMessage()},
        {"F_Setting", &p.F_Setting()},
        {"F_KeysPLU", &p.F_KeysPLU()},
        {"F_ReadGoods", &p.F_ReadGoods()},
        {"F_ReadMessages", &p.F_ReadMessages()},
        {"F_DeleteGoods", &p.F_DeleteGoods()},
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        const QStringList unnamed = unnamedControls(*window);
        // EXPECT rather than ASSERT, so one window's unnamed controls do not stop the windows
        // after it from being checked.
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(WindowNames, EveryControlOfTheGoodsTableHasAName)
{
    start();
    program().context().Records.goodsToChange().append(goods(7, "Хлеб"));
    program().context().Records.settleGoods();
    // The placeholder makes the test fail if the table never opens, as an empty list would pass.
    QStringList unnamed{QStringLiteral("<not shown>")};
    whenModal("vendrok::app::TF_Search", [&](QWidget& table) {
        unnamed = unnamedControls(table);
        table.close();
    });
    // The handler must be registered before this call: it runs while the modal is open, and its
    // close() lets the trigger return with the list filled.
    find<QAction>(form1(), "N3")->trigger();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
}

// The range windows' number fields are read by the captions beside them.
TEST_F(WindowNames, RangeFieldsAreNamedByTheirCaptions)
{
    start();
    app::Program& p = program();
    for (QWidget* window :
         std::initializer_list<QWidget*>{&p.F_ReadGoods(), &p.F_ReadMessages(), &p.F_DeleteGoods()}) {
        SCOPED_TRACE(window->objectName().toStdString());
        for (const auto& [field, name] : {std::pair{"ExSpinEdit1", "С"}, std::pair{"ExSpinEdit2", "ПО"}}) {
            QWidget* edit = window->findChild<QWidget*>(QString::fromLatin1(field));
            ASSERT_NE(edit, nullptr) << field;
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(edit);
            ASSERT_NE(read, nullptr) << field;
            // The Cyrillic "ПО" is four bytes in UTF-8, so fromLatin1 would give four wrong
            // characters and never match.
            EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(name)) << field;
        }
    }
}

} // namespace
} // namespace vendrok::test
