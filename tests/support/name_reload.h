#pragma once

#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/records/goods_record.h"

#include <string>
#include <string_view>

namespace vendrok::test {

// What a reload of a written goods line may change of a name, and nothing
// more: the written field holds each line trimmed and joins them around the
// marker, so a line read back may stand centred or one place over, and the
// joined name may come back joined around the marker ("Хлеб" as "Хлеб | ").
// Lines kept as typed (Align 2) read back exactly.
inline bool sameNameAfterReload(const scale::GoodsRecord& first, const scale::GoodsRecord& again,
                                std::string_view marker)
{
    if (first.Align == 2 || again.Align != first.Align)
        return again.Name == first.Name && again.NameLine1 == first.NameLine1 &&
               again.NameLine2 == first.NameLine2;
    const std::string_view line1 = platform::trimView(first.NameLine1.str());
    const std::string_view line2 = platform::trimView(first.NameLine2.str());
    if (platform::trimView(again.NameLine1.str()) != line1 ||
        platform::trimView(again.NameLine2.str()) != line2)
        return false;
    // Cut, as every name, to 80 characters.
    const std::string aroundMarker =
        std::string(line1) + " " + std::string(marker) + " " + std::string(line2);
    return again.Name == first.Name || again.Name.str() == platform::utf8Left(aroundMarker, 80);
}

// Two records alike but for what a reload may change of the name.
inline bool sameGoodsAfterReload(const scale::GoodsRecord& first, const scale::GoodsRecord& again,
                                 std::string_view marker)
{
    scale::GoodsRecord rest = again;
    rest.Name = first.Name;
    rest.NameLine1 = first.NameLine1;
    rest.NameLine2 = first.NameLine2;
    return rest == first && sameNameAfterReload(first, again, marker);
}

template <class Goods>
bool sameGoodsAfterReload(const Goods& first, const Goods& again, std::string_view marker)
{
    if (first.size() != again.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!sameGoodsAfterReload(first[i], again[i], marker))
            return false;
    return true;
}

} // namespace vendrok::test
