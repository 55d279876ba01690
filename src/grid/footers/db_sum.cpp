/*
 * Holds the definitions of the running totals and asks the producer to recalculate when they
 * change. Setters report to the collection's Update, which passes the request on unless an update
 * bracket is open or the owner is loading. Changes inside a bracket are thus answered together by
 * the last EndUpdate.
 */
#include "grid/footers/db_sum.h"

#include "grid/footers/db_sum_list_producer.h"
#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::grid {

void TDBSum::SetFieldName(const std::string& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    collection_->Update();
}

void TDBSum::SetGroupOperation(TGroupOperation operation)
{
    if (operation == operation_)
        return;
    operation_ = operation;
    collection_->Update();
}

void TDBSum::Assign(const TDBSum& other)
{
    SetGroupOperation(other.operation_);
    SetFieldName(other.fieldName_);
    // The setters above can start a recalculation, so the values are copied after them.
    OldValue = other.OldValue;
    SumValue = other.SumValue;
}

TDBSum& TDBSumCollection::Add()
{
    items_.push_back(std::make_unique<TDBSum>(*this));
    Update();
    return *items_.back();
}

void TDBSumCollection::Remove(const TDBSum& sum)
{
    const auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &sum; });
    if (it == items_.end())
        return;
    items_.erase(it);
    Update();
}

TDBSum* TDBSumCollection::FindSum(TGroupOperation operation, std::string_view name) const
{
    const std::string key = platform::upperCase(name);
    for (const auto& sum : items_)
        if (sum->GroupOperation() == operation && platform::upperCase(sum->FieldName()) == key)
            return sum.get();
    return nullptr;
}

void TDBSumCollection::Assign(const TDBSumCollection& other)
{
    // The bracket holds back the recalculation that each copied definition would otherwise
    // request.
    BeginUpdate();
    items_.clear();
    for (const auto& sum : other.items_) {
        items_.push_back(std::make_unique<TDBSum>(*this));
        items_.back()->Assign(*sum);
    }
    EndUpdate();
}

void TDBSumCollection::EndUpdate()
{
    // Brackets nest: after two BeginUpdate calls the first EndUpdate does nothing more than count
    // down. An EndUpdate without a bracket is ignored.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Update();
}

void TDBSumCollection::Update()
{
    if (updateCount_ > 0 || producer_.ownerLoading())
        return;
    producer_.RecalcAllSums();
}

} // namespace vendrok::grid
