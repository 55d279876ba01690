#pragma once

#include "platform/dataset/data_link.h"
#include "platform/dataset/field.h"

#include <string>
#include <utility>
#include <vector>

namespace vendrok::test {

// A data link that writes down every notice it gets, e.g. "scrolled 1",
// "record N" (a field) or "record *" (all fields).
class RecordingLink : public platform::DataLink {
public:
    std::vector<std::string> notices;
    // Its answer to a focus request: whether it took the focus.
    bool takesFocus = false;
    // Values of the field in each of the link's rows, read as a control would.
    std::vector<std::string> rows(const platform::Field& field)
    {
        std::vector<std::string> out;
        const int saved = activeRecord();
        for (int r = 0; r < recordCount(); ++r) {
            setActiveRecord(r);
            out.push_back(field.asString());
        }
        setActiveRecord(saved);
        return out;
    }
    std::vector<std::string> take() { return std::exchange(notices, {}); }

protected:
    void activeChanged() override { notices.push_back(active() ? "active" : "inactive"); }
    void dataSetChanged() override { notices.push_back("changed"); }
    void dataSetScrolled(int distance) override { notices.push_back("scrolled " + std::to_string(distance)); }
    void recordChanged(platform::Field* field) override
    {
        notices.push_back("record " + (field ? field->name() : std::string("*")));
    }
    void editingChanged() override { notices.push_back(editing() ? "editing" : "browsing"); }
    void layoutChanged() override { notices.push_back("layout"); }
    bool focusControl(platform::Field& field) override
    {
        notices.push_back("focus " + field.name());
        return takesFocus;
    }
    void updateData() override { notices.push_back("update"); }
};

} // namespace vendrok::test
