#pragma once

#include "app/goods_range/range_window.h"

namespace vendrok::app {

// The message-range window: reads the messages of a number range from the
// scale into the message set. It stays open after a range error or a
// declined question, and closes after a read.
class TF_ReadMessages : public RangeWindow {
    Q_OBJECT

public:
    TF_ReadMessages(Program& program, QWidget* parent);

    void Button1Click() override;

    // Set by the opener: close right after the read, showing nothing.
    bool CloseAfterRead = false;
    // Show the messages table after the read (set again at every close).
    bool ShowTableAfterRead = true;

    static const QString kNothingFound;

protected:
    void hideEvent(QHideEvent* event) override;
};

} // namespace vendrok::app
