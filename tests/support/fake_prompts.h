#pragma once

#include "scale/context/operator_prompts.h"
#include "support/fake_call_log.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vendrok::test {

struct DialogCall {
    std::string title;
    std::string text;
    scale::DialogIcon icon;
    scale::DialogButtons buttons;
    bool centredText;
    scale::AppWindow centreOn;
};

struct DialogAnswer {
    bool result = false;
    scale::DialogResultCode code = scale::DialogResultCode::Escape;
};

// The operator, as a test plays him: dialogs and file choosers answered from
// queues the test fills, error boxes kept open until closed.
class FakePrompts final : public scale::OperatorPrompts, public RecordingFake {
public:
    // Answers of the next dialogs in order; when none is queued, a dialog
    // gives defaultAnswer.
    std::deque<DialogAnswer> dialogAnswers;
    DialogAnswer defaultAnswer;
    void answerYes() { dialogAnswers.push_back({true, scale::DialogResultCode::Yes}); }
    void answerNo() { dialogAnswers.push_back({false, scale::DialogResultCode::No}); }

    // Answers of the next file dialogs; nothing queued means cancelled.
    std::deque<std::optional<std::string>> fileAnswers;

    std::vector<DialogCall> dialogs;
    // Runs while each dialog shows, before it is answered: what the
    // operator, or the world, does meanwhile.
    std::function<void(const DialogCall&)> whileShown;
    struct ErrorBox {
        scale::ErrorBoxHandle handle;
        std::string title;
        std::string text;
    };
    std::vector<ErrorBox> errorBoxes; // the open boxes, oldest first

    bool ShowDialog(std::string_view title, std::string_view text, scale::DialogIcon icon,
                    scale::DialogButtons buttons, bool centredText, scale::AppWindow centreOn) override;
    scale::DialogResultCode dialogResultCode() const override { return lastCode_; }
    std::optional<std::string> chooseFile(scale::FileDialog dialog, std::string_view title) override;
    scale::ErrorBoxHandle showErrorBox(std::string_view title, std::string_view text) override;
    void closeErrorBox(scale::ErrorBoxHandle box) override;

private:
    scale::DialogResultCode lastCode_ = scale::DialogResultCode::Shown;
    scale::ErrorBoxHandle lastErrorBox_ = scale::kNoErrorBox;
};

} // namespace vendrok::test
