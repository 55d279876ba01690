#pragma once

#include "platform/currency.h"
#include "platform/dataset/field_value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::grid {

enum TGroupOperation { goSum = 0, goAvg = 1, goCount = 2 };

class TDBSumCollection;
class TDBSumListProducer;

// One running total: the sum or average of a field, or a count of records
// (of those whose field is not null when a field is named).
class TDBSum {
public:
    explicit TDBSum(TDBSumCollection& collection) : collection_(&collection) {}

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    TGroupOperation GroupOperation() const { return operation_; }
    void SetGroupOperation(TGroupOperation operation);
    // Takes the definition through the setters, and the values as they are.
    void Assign(const TDBSum& other);

    // Only a count or a sum with a field takes part in any calculation.
    bool takesPart() const { return operation_ == goCount || !fieldName_.empty(); }

    platform::Currency OldValue;
    int ValueCount = 0;
    platform::Currency Accumulator;
    platform::FieldValue OldFieldValue;
    platform::Currency SumValue;

private:
    TDBSumCollection* collection_;
    std::string fieldName_;
    TGroupOperation operation_ = goSum;
};

// The sums of one producer; every change of their definitions recalculates
// (once per update bracket).
class TDBSumCollection {
public:
    explicit TDBSumCollection(TDBSumListProducer& producer) : producer_(producer) {}

    TDBSum& Add();
    void Remove(const TDBSum& sum);
    int Count() const { return static_cast<int>(items_.size()); }
    TDBSum& operator[](int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // The first sum of the operation whose field name equals the name
    // ignoring letter case; none without one.
    TDBSum* FindSum(TGroupOperation operation, std::string_view name) const;
    void Assign(const TDBSumCollection& other);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // An item was added, removed or changed.
    void Update();

private:
    TDBSumListProducer& producer_;
    std::vector<std::unique_ptr<TDBSum>> items_;
    int updateCount_ = 0;
};

} // namespace vendrok::grid
