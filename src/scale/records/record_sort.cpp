#include "scale/records/record_sort.h"

#include "platform/code_page.h"
#include "platform/number_format.h"
#include "platform/text_utils.h"
#include "scale/records/record_text.h"

#include <algorithm>
#include <array>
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

// Numbers sort by radix, a byte at a time from the lowest: four passes over
// the (number, position) pairs whatever the set's size, where a comparison
// sort takes log n passes. Each pass keeps the order of equal bytes, so equal
// numbers keep their order.
template <class Set, class NumberOf> void sortByNumber(Set& set, NumberOf numberOf)
{
    if (set.size() < 2)
        return;
    struct Entry {
        std::uint32_t key; // the number offset by 2^31: unsigned order is that of the signed numbers
        std::uint32_t position;
    };
    std::vector<Entry> entries;
    entries.reserve(set.size());
    std::uint32_t position = 0;
    bool sorted = true;
    for (const auto& record : set) {
        const auto key = static_cast<std::uint32_t>(numberOf(record)) ^ 0x8000'0000u;
        sorted = sorted && (entries.empty() || entries.back().key <= key);
        entries.push_back({key, position++});
    }
    if (sorted)
        return;
    std::vector<Entry> spare(entries.size());
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const Entry& e : entries)
            ++start[((e.key >> shift) & 0xFFu) + 1];
        if (start[((entries.front().key >> shift) & 0xFFu) + 1] == entries.size())
            continue; // every key has the same byte here
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const Entry& e : entries)
            spare[start[(e.key >> shift) & 0xFFu]++] = e;
        entries.swap(spare);
    }
    std::vector<std::uint32_t> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.position);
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
