#pragma once

#include <locale.h>

namespace vendrok::test {

// Puts the calling thread in another C library locale while it lives, to
// show what a conversion does where the operator's locale writes a decimal
// comma. available() is false when the machine has not generated it.
class ThreadLocale {
public:
    explicit ThreadLocale(const char* name) : locale_(::newlocale(LC_ALL_MASK, name, nullptr))
    {
        if (locale_ != nullptr)
            previous_ = ::uselocale(locale_);
    }
    ~ThreadLocale()
    {
        if (locale_ == nullptr)
            return;
        ::uselocale(previous_);
        ::freelocale(locale_);
    }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

    bool available() const { return locale_ != nullptr; }

private:
    locale_t locale_ = nullptr;
    locale_t previous_ = nullptr;
};

// The decimal-comma locales the set-up generates.
inline constexpr const char* kCommaLocales[] = {"ru_RU.UTF-8", "de_DE.UTF-8"};

} // namespace vendrok::test
