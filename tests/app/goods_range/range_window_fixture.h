#pragma once

#include "../scale_settings/scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/main_window/record_windows.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace vendrok::test {

inline const char* const kGoods = "vendrok::app::TF_ReadGoods";
inline const char* const kMessages = "vendrok::app::TF_ReadMessages";
inline const char* const kDeletion = "vendrok::app::TF_DeleteGoods";

// The range and deletion windows, opened from the main window's menus.
class RangeWindows : public ScaleWindowFixture {
protected:
    // The tables a read shows afterwards are counted, not shown (they would
    // wait for a person); showTablesForReal() puts the program's own back.
    void startWith(scale::ScaleModel model)
    {
        ScaleWindowFixture::startWith(model);
        app::RecordWindows& records = form1().recordWindows();
        realGoodsTable = records.showGoodsTable;
        realMessagesTable = records.showMessagesTable;
        records.showGoodsTable = [this] { ++goodsTablesShown; };
        records.showMessagesTable = [this] { ++messagesTablesShown; };
    }
    void showTablesForReal()
    {
        form1().recordWindows().showGoodsTable = realGoodsTable;
        form1().recordWindows().showMessagesTable = realMessagesTable;
    }

    // Opens a window from the main window's action; act runs in it. The
    // window is closed afterwards when act left it open.
    void withWindow(const char* action, const char* className, std::function<void(QWidget&)> act)
    {
        bool ran = false;
        whenModal(className, [&](QWidget& window) {
            act(window);
            ran = true;
            if (window.isVisible())
                window.close();
        });
        trigger(action);
        ASSERT_TRUE(ran);
    }

    static void setRange(QWidget& w, int first, int last)
    {
        w.findChild<controls::TExSpinEdit*>("ExSpinEdit1")->SetIntValue(first);
        w.findChild<controls::TExSpinEdit*>("ExSpinEdit2")->SetIntValue(last);
    }
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }

    void holdGoods()
    {
        scale::GoodsRecord goods;
        goods.PLU = 77;
        goods.Name = "В памяти";
        program().context().Records.goodsToChange().append(goods);
    }
    void holdMessage()
    {
        scale::MessageRecord message;
        message.Number = 77;
        message.S[0] = "В памяти";
        program().context().Records.messagesToChange().append(message);
    }

    int goodsTablesShown = 0;
    int messagesTablesShown = 0;
    std::function<void()> realGoodsTable;
    std::function<void()> realMessagesTable;
};

} // namespace vendrok::test
