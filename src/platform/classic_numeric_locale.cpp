#include "platform/classic_numeric_locale.h"

namespace vendrok::platform {

void keepClassicNumericLocale()
{
    ::setlocale(LC_NUMERIC, "C");
}

ClassicNumericScope::ClassicNumericScope()
{
    // The thread's other categories stay as they are; only numbers change.
    const locale_t base = ::duplocale(::uselocale(nullptr));
    classic_ = ::newlocale(LC_NUMERIC_MASK, "C", base);
    if (classic_ == nullptr) {
        if (base != nullptr)
            ::freelocale(base);
        return; // "C" always exists; should it fail, numbers stay as they were
    }
    previous_ = ::uselocale(classic_);
}

ClassicNumericScope::~ClassicNumericScope()
{
    if (classic_ == nullptr)
        return;
    ::uselocale(previous_);
    ::freelocale(classic_);
}

} // namespace vendrok::platform
