#pragma once

#include "../app_fixture.h"

#include "scale/models/scale_model.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"

#include <QAction>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::test {

// The whole program talking to a simulated scale over loopback TCP, with the
// selected scale's connection pointing at it.
class ScaleWindowFixture : public AppFixture {
protected:
    ~ScaleWindowFixture() override;

    void startWith(scale::ScaleModel model, int timeOutMs = 1000);

    // Triggers a main-window action (menu item or shortcut) by its name.
    void trigger(const char* action);

    // The opcodes of the frames the scale received so far.
    std::vector<int> opcodesReceived() const;
    std::size_t framesWithOpcode(int opcode) const;

    void putGoods(std::int32_t plu, const std::string& line1, const std::string& line2 = {});
    // The PLU on hot key 1..54 of the scale.
    std::uint32_t hotKeyOnScale(int key) const;

    // The operation log as written (markup kept), and whether it holds the
    // text as a red line.
    std::string logHtml() const;
    bool loggedRed(const std::string& text) const;

    // The last dialog the program showed (answered from the queue).
    QString lastDialogText() const;
    std::size_t dialogCount() const;

    std::unique_ptr<scalesim::Simulator> sim;
};

} // namespace vendrok::test
