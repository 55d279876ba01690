#pragma once

#include "scale/context/connection_settings.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_list.h"
#include "support/fake_call_log.h"

#include <string>
#include <vector>

namespace vendrok::test {

class FakeMainWindow;

// The scale list as the test sets it up.
class FakeScaleList final : public scale::ScaleList, public RecordingFake {
public:
    std::vector<std::string> scaleList{"Весы №1"};
    int selectedScale = 0;

    std::vector<std::string> scaleNames() const override { return scaleList; }
    int selectedScaleIndex() const override { return selectedScale; }
    void selectScale(int index) override { remember("selectScale", selectedScale, index); }
    void insertScaleEntry(int index, std::string_view name) override;
    void LoadScaleList() override;
    void LoadScaleSettings() override { record("LoadScaleSettings"); }
    void applyScaleSelection() override { record("applyScaleSelection"); }
    void restoreMainWindowSettings() override { record("restoreMainWindowSettings"); }
};

class FakeConnectionSettings final : public scale::ConnectionSettings, public RecordingFake {
public:
    scale::ConnectionParams connectionParams;
    // Every characters per line in force at some time, the default first:
    // goods a load read before the width moved keep lines of the width they
    // were read at.
    std::vector<std::int32_t> sprNumCharsInForce{scale::ConnectionParams{}.CAS_SprNumChar};

    scale::ConnectionParams connection() const override { return connectionParams; }

protected:
    void applyConnection(const scale::ConnectionParams& params) override;
};

class FakeOptionsSource final : public scale::OptionsSource, public RecordingFake {
public:
    scale::ProgramOptions programOptions;
    // Re-armed when the scale server is switched off, as the options window does.
    FakeMainWindow* mainWindow = nullptr;

    const scale::ProgramOptions& options() const override { return programOptions; }
    void switchOffScaleServer() override;
};

} // namespace vendrok::test
