#pragma once

#include "platform/ui/beep.h"
#include "platform/ui/error_reporter.h"

#include <QStringList>

namespace vendrok::test {

// Records what the controls report to the user (messages and beeps) instead
// of showing a box or sounding, for as long as it lives.
class UiFeedbackRecorder {
public:
    UiFeedbackRecorder()
    {
        previousSink_ = ui::ErrorReporter::setSink([this](const QString& m) { messages.append(m); });
        previousBeep_ = ui::setBeepSink([this] { ++beeps; });
    }
    ~UiFeedbackRecorder()
    {
        ui::ErrorReporter::setSink(std::move(previousSink_));
        ui::setBeepSink(std::move(previousBeep_));
    }
    UiFeedbackRecorder(const UiFeedbackRecorder&) = delete;
    UiFeedbackRecorder& operator=(const UiFeedbackRecorder&) = delete;

    QStringList messages;
    int beeps = 0;

private:
    ui::ErrorReporter::Sink previousSink_;
    ui::BeepSink previousBeep_;
};

} // namespace vendrok::test
