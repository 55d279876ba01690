/*
 * Answers the program's dialogs and file choosers from queues that the test fills beforehand,
 * logging and keeping what was asked. Error boxes stay in a list until they are closed by handle.
 */
#include "support/fake_prompts.h"

namespace vendrok::test {

bool FakePrompts::ShowDialog(std::string_view title, std::string_view text, scale::DialogIcon icon,
                             scale::DialogButtons buttons, bool centredText, scale::AppWindow centreOn)
{
    record("ShowDialog", title, text, icon, buttons, centredText, centreOn);
    dialogs.push_back({std::string(title), std::string(text), icon, buttons, centredText, centreOn});
    // Runs before the answer is picked, so the hook can still queue the answer for this very
    // dialog.
    if (whileShown)
        whileShown(dialogs.back());
    DialogAnswer answer = defaultAnswer;
    if (!dialogAnswers.empty()) {
        answer = dialogAnswers.front();
        dialogAnswers.pop_front();
    }
    // Kept apart from the returned bool, for dialogResultCode to give until the next dialog.
    lastCode_ = answer.code;
    return answer.result;
}

std::optional<std::string> FakePrompts::chooseFile(scale::FileDialog dialog, std::string_view title)
{
    record("chooseFile", dialog, title);
    if (fileAnswers.empty())
        return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

scale::ErrorBoxHandle FakePrompts::showErrorBox(std::string_view title, std::string_view text)
{
    record("showErrorBox", title, text);
    // Counting up before use makes the first handle differ from kNoErrorBox.
    errorBoxes.push_back({++lastErrorBox_, std::string(title), std::string(text)});
    return lastErrorBox_;
}

void FakePrompts::closeErrorBox(scale::ErrorBoxHandle box)
{
    record("closeErrorBox", box);
    std::erase_if(errorBoxes, [&](const auto& open) { return open.handle == box; });
}

} // namespace vendrok::test
