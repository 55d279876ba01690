#pragma once

#include "app/app_fixture.h"

#include "scale/models/scale_model.h"
#include "scale/records/goods_record.h"
#include "scalesim/simulator.h"
#include "support/recording_pause.h"

#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

namespace vendrok::test {

// The program with its two editors, opened from the main window's menu
// shortcuts and driven by real keys, against the simulated scale or in the
// memory-only write mode.
class EditorsFixture : public AppFixture {
protected:
    // Points the selected scale at the simulator (loopback TCP), as that model.
    void useSimulatedScale(scalesim::Simulator& sim, scale::ScaleModel model);
    // The model alone (for work in the memory-only write mode).
    void useModel(scale::ScaleModel model);
    void memoryOnly(bool on);

    // Opens the editor with Alt+G (Alt+M), runs act in it, and makes sure it
    // is closed afterwards.
    void inGoodsEditor(const std::function<void(QWidget&)>& act);
    void inMessageEditor(const std::function<void(QWidget&)>& act);

    // Types a PLU into the goods editor's PLU field and loads it with Enter.
    void loadPlu(QWidget& window, const QString& plu);

    // Types the text over the field's, as a person selecting it all first.
    static void typeOver(QLineEdit* field, const QString& text);
    // Key by key (letters without a key of their own come as text alone).
    static void typeText(QWidget* widget, const QString& text);
    // A key to whatever has the focus in the active window.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Esc twice: the first focuses "Закрыть ", the second closes (one Esc
    // when "Закрыть " has the focus already).
    static void escTwice();

    // Closing after a write the scale refused: "Да" writes again, is refused
    // again and the window stays; "Нет" lets the edits go and closes.
    static void closeKeepsRefusedEdits(QWidget& window);

    // The goods record the program holds under that PLU (PLU 0: none).
    scale::GoodsRecord heldGoods(std::int32_t plu);

    // The text of the last dialog answered through the seam.
    static QString lastDialogText();
    static QString labelText(QWidget& window, const char* name);

    RecordingPause pause;

private:
    void inEditor(const char* className, Qt::Key key, const std::function<void(QWidget&)>& act);
};

} // namespace vendrok::test
