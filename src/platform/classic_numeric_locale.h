#pragma once

#include <locale.h>

namespace vendrok::platform {

// Qt sets the C library's locale from the environment when it starts, and
// under ru_RU.UTF-8 printf and strtod then write and read a decimal comma.
// The program's own conversions never go through the C library's locale;
// these keep libraries that do (the spreadsheet writer) on the point.

// For the whole process: numbers in the C library follow "C" from now on.
// Called right after the application object is made.
void keepClassicNumericLocale();

// For the calling thread, while the object lives: numbers in the C library
// follow "C" whatever the process's locale is.
class ClassicNumericScope {
public:
    ClassicNumericScope();
    ~ClassicNumericScope();
    ClassicNumericScope(const ClassicNumericScope&) = delete;
    ClassicNumericScope& operator=(const ClassicNumericScope&) = delete;

private:
    locale_t classic_ = nullptr;
    locale_t previous_ = nullptr;
};

} // namespace vendrok::platform
