#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {

// The list of the scales the program knows, one settings file each, and the
// one selected in it.
class ScaleList {
public:
    virtual ~ScaleList() = default;

    // The names in list order.
    virtual std::vector<std::string> scaleNames() const = 0;
    // -1 when none is selected.
    virtual int selectedScaleIndex() const = 0;
    std::string selectedScaleName() const
    {
        const auto names = scaleNames();
        const int i = selectedScaleIndex();
        return i >= 0 && static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)]
                                                                    : std::string();
    }
    // Selects an entry without loading its settings.
    virtual void selectScale(int index) = 0;
    virtual void insertScaleEntry(int index, std::string_view name) = 0;
    // Rebuilds the list from the scale files of the program folder.
    virtual void LoadScaleList() = 0;
    // Loads the selected scale's settings file into the connection parameters.
    virtual void LoadScaleSettings() = 0;
    // What choosing an entry does: load its settings, close the link, show
    // the connection description.
    virtual void applyScaleSelection() = 0;
    // Re-reads the main window's stored settings (selects the last used scale
    // and loads its connection parameters).
    virtual void restoreMainWindowSettings() = 0;
};

} // namespace vendrok::scale
