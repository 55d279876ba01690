#pragma once

#include "scale/wire/wire_bytes.h"

#include <cstdint>

namespace vendrok::scale {

// The check byte of the CL5000J-family frames: the sum of the body's bytes
// modulo 256.
std::uint8_t AdditiveSum(ByteView body);

// The body followed by its check byte.
Bytes AppendSum(ByteView body);

} // namespace vendrok::scale
