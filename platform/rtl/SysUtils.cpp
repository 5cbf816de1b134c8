#include "platform/rtl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/rtl/Exceptions.h"

namespace {

[[noreturn]] void invalidInteger(std::string_view text) {
  throw EConvertError(InvalidIntegerMessage(text));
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

  // What is left must be digits of the base and nothing else. from_chars reads no blank, sign
  // or prefix into an unsigned value, and reports a value past 0xFFFFFFFF as out of range.
  const char* const first = text.data() + i;
  const char* const last = text.data() + text.size();
  std::uint32_t magnitude = 0;
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  if (first == last || error != std::errc{} || end != last) return std::nullopt;
  // Decimal digits stay within the signed range; hexadecimal digits are a 32-bit pattern.
  if (base == 10 && magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  // Modular negation on the 32-bit pattern; conversion to int32 is two's complement.
  if (negative) magnitude = 0u - magnitude;
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace

std::string InvalidIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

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
    // std::to_chars writes "." whatever the C locale says, and rounds the exact binary value
    // to nearest; every magnitude here fits the buffer in scientific form, and below 10 in
    // fixed form.
    char buffer[64];
    std::string whole;
    std::string fraction;
    if (magnitude < 10) {
      const auto end = std::to_chars(std::begin(buffer), std::end(buffer), magnitude,
                                     std::chars_format::fixed, 17)
                           .ptr;
      const std::string_view expanded(buffer, static_cast<std::size_t>(end - buffer));
      const std::size_t point = expanded.find('.');
      whole = expanded.substr(0, point);
      fraction = expanded.substr(point + 1);
    } else {
      // d.ddddddddddddddddde+XX: 18 significant digits and the decimal exponent (>= 1 here).
      const auto end = std::to_chars(std::begin(buffer), std::end(buffer), magnitude,
                                     std::chars_format::scientific, 17)
                           .ptr;
      const std::string_view expanded(buffer, static_cast<std::size_t>(end - buffer));
      const std::size_t e = expanded.find('e');
      const std::string digits =
          std::string(expanded.substr(0, 1)).append(expanded.substr(2, e - 2));
      // The exponent is written with its sign, which from_chars does not take for "+".
      std::size_t exponent = 0;
      std::from_chars(expanded.data() + e + 2, end, exponent);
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
