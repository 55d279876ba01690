/*
 * Picks one function's calls out of the log by the text before the parenthesis.
 */
#include "support/fake_call_log.h"

namespace vendrok::test {

std::vector<std::string> CallLog::to(std::string_view name) const
{
    std::vector<std::string> result;
    for (const auto& call : all) {
        if (call.size() > name.size() && call.compare(0, name.size(), name) == 0 &&
            call[name.size()] == '(') {
            // What stands between the first "(" and the last ")".
            const auto open = name.size();
            // For "f(12)" open is 1, and 5 - 1 - 2 leaves the two characters "12".
            result.push_back(call.substr(open + 1, call.size() - open - 2));
        }
    }
    return result;
}

} // namespace vendrok::test
