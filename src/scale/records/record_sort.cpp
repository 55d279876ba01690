#include "scale/records/record_sort.h"

#include "platform/code_page.h"
#include "platform/number_format.h"
#include "platform/text_utils.h"
#include "scale/records/record_text.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace vendrok::scale {

namespace {

constexpr std::string_view kNumberPattern = "000000000 ";

// Sorts the set by one key per record, computed once. compare(a, b) gives
// <0, 0 or >0; equal keys keep their order.
template <class Set, class Key, class Compare>
void sortByKeys(Set& set, const std::vector<Key>& keys, Compare compare)
{
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        const int c = compare(keys[a], keys[b]);
        return c < 0 || (c == 0 && a < b);
    };
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    if (std::is_sorted(order.begin(), order.end(), before))
        return;
    std::sort(order.begin(), order.end(), before);
    set.reorder(order);
}

// Numbers sort as packed (number, position) pairs: one flat array of 64-bit
// values, which keeps equal numbers in their order without a second key.
template <class Set, class NumberOf> void sortByNumber(Set& set, NumberOf numberOf)
{
    if (set.size() < 2)
        return;
    std::vector<std::uint64_t> packed;
    packed.reserve(set.size());
    std::uint32_t position = 0;
    for (const auto& record : set) {
        // Offsetting by 2^31 makes the unsigned order that of the signed numbers.
        const auto biased = static_cast<std::uint32_t>(numberOf(record)) ^ 0x8000'0000u;
        packed.push_back(std::uint64_t{biased} << 32 | position++);
    }
    if (std::is_sorted(packed.begin(), packed.end()))
        return;
    std::sort(packed.begin(), packed.end());
    std::vector<std::uint32_t> order;
    order.reserve(packed.size());
    for (const auto value : packed)
        order.push_back(static_cast<std::uint32_t>(value));
    set.reorder(order);
}

// A goods key ready for byte comparison: its Windows-1251 bytes, and the text
// itself for the rare key that holds a character the page lacks (those
// compare through the platform's ordering, which places such characters
// after every other).
struct NameKey {
    std::string bytes;
    std::string text; // only when some character had no code
};

int compareNameKeys(const NameKey& a, const NameKey& b)
{
    if (a.text.empty() && b.text.empty())
        return a.bytes.compare(b.bytes);
    const std::string& ta = a.text.empty() ? platform::fromCp1251(a.bytes) : a.text;
    const std::string& tb = b.text.empty() ? platform::fromCp1251(b.bytes) : b.text;
    return platform::compareWindows1251(ta, tb);
}

} // namespace

std::string GoodsSortKey(const T_CAS_Array_Goods& set, std::size_t index)
{
    const GoodsRecord& record = set[index];
    std::string name = platform::upperCase(platform::trim(record.Name));
    // "Ё" (0xA8) sorts below the alphabet; read as "Е" it goes among the "Е" names.
    name = ReplaceFirstChar("ё", "е", ReplaceFirstChar("Ё", "Е", name));
    return platform::formatFloat(kNumberPattern, record.GroupCode) + name +
           platform::formatFloat(kNumberPattern, record.PLU);
}

void SortGoodsByName(T_CAS_Array_Goods& set)
{
    if (set.size() < 2)
        return;
    std::vector<NameKey> keys;
    keys.reserve(set.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        std::string text = GoodsSortKey(set, i);
        auto encoded = platform::encode(platform::CodePage::Windows1251, text);
        keys.push_back({std::move(encoded.bytes), encoded.replaced == 0 ? std::string() : std::move(text)});
    }
    sortByKeys(set, keys, compareNameKeys);
}

void SortGoodsByPLU(T_CAS_Array_Goods& set)
{
    sortByNumber(set, pluOf);
}

void SortMessages(T_CAS_Array_Mess& set)
{
    sortByNumber(set, messageNumberOf);
}

} // namespace vendrok::scale
