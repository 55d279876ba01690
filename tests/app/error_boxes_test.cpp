/*
 * Opens message boxes through ErrorBoxes and looks them up among the application's top-level
 * widgets, checking that a handle closes its own box and closeAll leaves none visible.
 */
#include "app/services/error_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

using namespace vendrok;

// Hidden boxes are skipped, so one that is closed but not yet deleted does not count. Qt promises
// no order here, so front() identifies a particular box only when one is left.
QList<QMessageBox*> visibleBoxes()
{
    QList<QMessageBox*> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->objectName() == "ErrorBox" && box->isVisible())
            open.append(box);
    }
    return open;
}

TEST(ErrorBoxes, AHandleClosesItsOwnBoxNotAnotherOfTheSameTitle)
{
    app::ErrorBoxes boxes;
    const auto first = boxes.show("14:05 05.03.24  Ошибка работы с весами!", "first");
    // The title repeats, so only the text tells which box survives.
    const auto second = boxes.show("14:05 05.03.24  Ошибка работы с весами!", "second");
    EXPECT_NE(first, second);
    ASSERT_EQ(visibleBoxes().size(), 2);
    EXPECT_TRUE(visibleBoxes().front()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    boxes.close(first);
    QApplication::processEvents();
    ASSERT_EQ(visibleBoxes().size(), 1);
    EXPECT_EQ(visibleBoxes().front()->text(), "second");

    // The operator closes the box; its handle then closes nothing.
    visibleBoxes().front()->close();
    QApplication::processEvents();
    boxes.close(second);
    boxes.close(scale::kNoErrorBox);
    EXPECT_TRUE(visibleBoxes().isEmpty());

    boxes.show("a", "a");
    boxes.show("b", "b");
    boxes.closeAll();
    QApplication::processEvents();
    EXPECT_TRUE(visibleBoxes().isEmpty());
}

} // namespace
