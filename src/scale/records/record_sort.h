#pragma once

#include "scale/records/goods_set.h"
#include "scale/records/message_set.h"

#include <cstddef>
#include <string>

namespace vendrok::scale {

// The name-order key of the goods record at index: group code, the name
// trimmed and upper-cased (its first "Ё" read as "Е"), and PLU, e.g.
// "000000012 ЕЛКА000000007 ". Keys order by their Windows-1251 codes.
std::string GoodsSortKey(const T_CAS_Array_Goods& set, std::size_t index);

// The sorts do nothing to a set of fewer than two records. The name sort
// takes n log n, the number sorts n; each computes a key once per record,
// moves each record once, and keeps records with equal keys in their
// previous order; a set already in order is left untouched.
void SortGoodsByName(T_CAS_Array_Goods& set);
void SortGoodsByPLU(T_CAS_Array_Goods& set);
void SortMessages(T_CAS_Array_Mess& set);

} // namespace vendrok::scale
