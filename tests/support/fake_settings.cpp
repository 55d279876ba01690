/*
 * Each override defined here logs its call before it touches any state, then updates the public
 * members, so a test can check both the order of calls and what they left behind.
 */
#include "support/fake_settings.h"

#include "support/fake_presentation.h"

#include <algorithm>

namespace vendrok::test {

void FakeScaleList::insertScaleEntry(int index, std::string_view name)
{
    record("insertScaleEntry", index, name);
    // Negatives are raised to 0 before the cast, or -1 would become a huge size and land at the
    // end. With two entries, -3 inserts at 0 and 9 at 2.
    const auto at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, scaleList.size());
    scaleList.insert(scaleList.begin() + static_cast<std::ptrdiff_t>(at), std::string(name));
}

void FakeScaleList::LoadScaleList()
{
    record("LoadScaleList");
    // The scale files never hold the entry that stands for parameters from a
    // data file.
    std::erase(scaleList, std::string("Параметры связи из файла"));
}

void FakeConnectionSettings::applyConnection(const scale::ConnectionParams& params)
{
    record("setConnection");
    connectionParams = params;
    // A width already listed is not added again.
    if (std::find(sprNumCharsInForce.begin(), sprNumCharsInForce.end(), params.CAS_SprNumChar) ==
        sprNumCharsInForce.end())
        sprNumCharsInForce.push_back(params.CAS_SprNumChar);
}

void FakeOptionsSource::switchOffScaleServer()
{
    record("switchOffScaleServer");
    programOptions.CB_ScalesServer = false;
    if (mainWindow)
        mainWindow->activeTimers.insert(scale::MainTimer::ServerStartStop);
}

} // namespace vendrok::test
