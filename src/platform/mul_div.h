#pragma once

namespace vendrok::platform {

// number * numerator / denominator computed in 64 bits and rounded to the
// nearest integer, halves away from zero. -1 when the denominator is 0 or the
// result does not fit a 32-bit integer: callers that scale widths and fonts
// treat -1 as "no answer", so keep that value rather than throwing.
int mulDiv(int number, int numerator, int denominator);

} // namespace vendrok::platform
