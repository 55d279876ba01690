/*
 * Joins the separate fakes into one set that shares a log from construction on.
 */
#include "support/fake_windows.h"

namespace vendrok::test {

FakeWindows::FakeWindows()
{
    for (RecordingFake* fake : std::initializer_list<RecordingFake*>{
             &prompts, &progress, &status, &tray, &scales, &connectionSettings, &optionsSource, &tables,
             &info, &mainWindow})
        fake->recordInto(&calls);
    // This pointer, like the log's address above, leads into the struct itself, so a copy would
    // still use the original's members.
    optionsSource.mainWindow = &mainWindow;
}

scale::WindowRoles FakeWindows::roles()
{
    return {prompts,       progress, status, tray,      scales, connectionSettings,
            optionsSource, tables,   info,   mainWindow};
}

} // namespace vendrok::test
