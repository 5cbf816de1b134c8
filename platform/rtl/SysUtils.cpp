#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/rtl/Exceptions.h"

namespace {

[[noreturn]] void invalidInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Adds one unit to the last digit of a decimal digit string, carrying leftwards.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The conversion of StrToInt; nothing when the text is not a valid integer.
std::optional<std::int32_t> parseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;

  // The largest magnitude each form accepts; accumulating stops as soon as it is passed, so the
  // 64-bit accumulator never overflows.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit =
        base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  // Modular negation on the 32-bit pattern; conversion to int32 is two's complement.
  auto pattern = static_cast<std::uint32_t>(value);
  if (negative) pattern = 0u - pattern;
  return static_cast<std::int32_t>(pattern);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  const std::optional<std::int32_t> value = parseInteger(text);
  if (!value) invalidInteger(text);
  return *value;
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  const std::optional<std::int32_t> parsed = parseInteger(text);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

std::string FormatFixed(Extended value, int width, int decimals) {
  std::string text;
  if (std::isnan(value)) {
    text = "NAN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-INF" : "INF";
  } else {
    const Extended magnitude = std::fabs(value);
    char buffer[128];
    std::string whole;
    std::string fraction;
    if (magnitude < 10) {
      std::snprintf(buffer, sizeof buffer, "%.17Lf", magnitude);
      const std::string expanded = buffer;
      const std::size_t point = expanded.find('.');
      whole = expanded.substr(0, point);
      fraction = expanded.substr(point + 1);
    } else {
      // d.ddddddddddddddddde+XX: 18 significant digits and the decimal exponent (>= 1 here).
      std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
      const std::string expanded = buffer;
      const std::size_t e = expanded.find('e');
      const std::string digits = expanded.substr(0, 1) + expanded.substr(2, e - 2);
      const auto exponent = static_cast<std::size_t>(std::atoi(buffer + e + 1));
      if (exponent + 1 >= digits.size()) {
        whole = digits + std::string(exponent + 1 - digits.size(), '0');
      } else {
        whole = digits.substr(0, exponent + 1);
        fraction = digits.substr(exponent + 1);
      }
    }
    const auto kept = static_cast<std::size_t>(decimals);
    fraction.resize(kept + 1, '0');
    const bool roundUp = fraction[kept] >= '5';
    std::string digits = whole + fraction.substr(0, kept);
    if (roundUp) incrementDigits(digits);
    text = digits.substr(0, digits.size() - kept);
    if (kept > 0) text += "." + digits.substr(digits.size() - kept);
    if (std::signbit(value)) text.insert(text.begin(), '-');
  }
  const auto field = static_cast<std::size_t>(width > 0 ? width : 0);
  if (text.size() < field) text.insert(text.begin(), field - text.size(), ' ');
  return text;
}
