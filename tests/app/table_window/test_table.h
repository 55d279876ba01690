#pragma once

#include "app/table_window/search_table.h"

#include <string>
#include <utility>
#include <vector>

namespace vendrok::test {

// A table window's data side without a window: errors are recorded, the
// grid shows `rows` rows.
class TestTable final : public app::SearchTable {
public:
    std::vector<std::pair<std::string, std::string>> errors;
    int rows = 10;
    int progressShown = 0;
    int progressClosed = 0;

protected:
    void ShowSystemError(const std::string& message, const std::string& place) override
    {
        errors.emplace_back(message, place);
    }
    int visibleRowCount() const override { return rows; }
    void progressShow(int) override { ++progressShown; }
    void progressAdvance(int) override {}
    void progressClose() override { ++progressClosed; }
};

} // namespace vendrok::test
