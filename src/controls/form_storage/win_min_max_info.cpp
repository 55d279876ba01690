#include "controls/form_storage/win_min_max_info.h"

namespace vendrok::controls {

namespace {

// Property index -> word of the record: reserved X, Y (0, 1), maximised size
// width, height (2, 3), maximised position X, Y (4, 5), minimum tracking
// width, height (6, 7), maximum tracking width, height (8, 9).
constexpr int kWordOf[8] = {4, 5, 3, 2, 9, 8, 7, 6};

} // namespace

TWinMinMaxInfo::TWinMinMaxInfo(QObject* owner) : PersistentObject(owner) {}

int TWinMinMaxInfo::GetMinMaxInfo(int index) const
{
    return index >= 0 && index < 8 ? record_[static_cast<std::size_t>(kWordOf[index])] : 0;
}

void TWinMinMaxInfo::SetMinMaxInfo(int index, int value)
{
    if (index < 0 || index >= 8 || GetMinMaxInfo(index) == value)
        return;
    record_[static_cast<std::size_t>(kWordOf[index])] = value;
    if (OnChange)
        OnChange();
}

void TWinMinMaxInfo::Assign(const TWinMinMaxInfo& source)
{
    record_ = source.record_;
    if (OnChange)
        OnChange();
}

bool TWinMinMaxInfo::DefaultMinMaxInfo() const
{
    for (int i = 0; i < 8; ++i) {
        if (GetMinMaxInfo(i) != 0)
            return false;
    }
    return true;
}

} // namespace vendrok::controls
