// SPDX-License-Identifier: GPL-3.0-or-later
// Text to integer: any text is either accepted with the value a plain reading of the grammar
// gives (and written back and read again unchanged), or rejected with the exact message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "StrToInt: %s for a text of %zu bytes\n", what, text.size());
  std::abort();
}

int digitValue(char c, int base) {
  int value = 36;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The grammar read one character at a time: blanks, a sign, a "$", "x" or "0x" prefix for
// hexadecimal, then at least one digit and nothing else; decimal within the signed 32-bit
// range, hexadecimal any 32-bit pattern, which a "-" negates modulo 2^32.
std::optional<std::int32_t> reference(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = digitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  const std::uint32_t pattern =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = reference(text);
  try {
    const std::int32_t value = StrToInt(text);
    if (!expected) fail("accepted a text the grammar rejects", text);
    if (value != *expected) fail("read a different value", text);
    if (StrToInt(IntToStr(value)) != value) fail("decimal text does not read back", text);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    if (StrToInt(hex) != value) fail("hexadecimal text does not read back", text);
  } catch (const EConvertError& e) {
    if (expected) fail("rejected a text the grammar accepts", text);
    if (e.Message() != "'" + text + "' is not a valid integer value") fail("wrong message", text);
  }
  return 0;
}
