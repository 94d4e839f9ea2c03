// Bytes as lower-case hexadecimal text, two digits a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace foundation {

std::string lowercaseHex(std::span<const std::uint8_t> bytes);

}  // namespace foundation
