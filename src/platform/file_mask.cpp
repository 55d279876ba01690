#include "platform/file_mask.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <string>

namespace vendrok::platform {
namespace {

std::u32string foldedChars(std::string_view text)
{
    std::u32string chars = toU32(text);
    for (char32_t& c : chars)
        c = upperChar(c);
    return chars;
}

} // namespace

bool matchesMask(std::string_view name, std::string_view mask)
{
    const std::u32string n = foldedChars(name);
    const std::u32string m = foldedChars(mask);
    // Greedy matching that returns to the last "*" on a mismatch: at most
    // O(name x mask) steps, without recursion.
    std::size_t i = 0, j = 0;
    std::size_t starAt = std::u32string::npos, resumeAt = 0;
    while (i < n.size()) {
        // The mask's star first: a star in the name must not match it as a
        // plain character and leave no point to return to.
        if (j < m.size() && m[j] == U'*') {
            starAt = j++;
            resumeAt = i;
        } else if (j < m.size() && (m[j] == U'?' || m[j] == n[i])) {
            ++i, ++j;
        } else if (starAt != std::u32string::npos) {
            j = starAt + 1;
            i = ++resumeAt;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == U'*')
        ++j;
    return j == m.size();
}

} // namespace vendrok::platform
