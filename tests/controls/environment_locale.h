#pragma once

#include <QLocale>

#include <locale>
#include <string>

namespace vendrok::test {

// While it lives, the environment's locales (the global C++ locale and Qt's
// default) write numbers with marks of their own, so a test can show that no
// number text of the program follows them.
class OtherEnvironmentLocale {
public:
    OtherEnvironmentLocale()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new OtherMarks)))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~OtherEnvironmentLocale()
    {
        QLocale::setDefault(previousQt_);
        std::locale::global(previous_);
    }
    OtherEnvironmentLocale(const OtherEnvironmentLocale&) = delete;
    OtherEnvironmentLocale& operator=(const OtherEnvironmentLocale&) = delete;

private:
    struct OtherMarks : std::numpunct<char> {
        char do_decimal_point() const override { return '!'; }
        char do_thousands_sep() const override { return '#'; }
        std::string do_grouping() const override { return "\3"; }
    };

    QLocale previousQt_;
    std::locale previous_;
};

} // namespace vendrok::test
