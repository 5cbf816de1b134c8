// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed notation of any long double, checked digit for digit against a slow reference that
// expands the binary value exactly into decimal with big integers. Runs under a decimal-comma
// locale, so any dependence on it shows.
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace {

// A non-negative big integer in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint64_t kLimb = 1000000000;

void multiply(Limbs& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimb);
    carry = product / kLimb;
  }
  for (; carry != 0; carry /= kLimb) number.push_back(static_cast<std::uint32_t>(carry % kLimb));
}

std::string decimal(const Limbs& number) {
  std::string text = std::to_string(number.back());
  for (std::size_t i = number.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(number[i]);
    text += std::string(9 - limb.size(), '0') + limb;
  }
  return text;
}

// Adds one to the last digit of a digit string, carrying leftwards.
void increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The exact decimal expansion of mantissa x 2^exponent: its digits, and how many of them stand
// before the decimal point.
struct Expansion {
  std::string digits;
  std::size_t point;
};

Expansion expand(std::uint64_t mantissa, int exponent) {
  Limbs number{static_cast<std::uint32_t>(mantissa % kLimb),
               static_cast<std::uint32_t>(mantissa / kLimb % kLimb),
               static_cast<std::uint32_t>(mantissa / kLimb / kLimb)};
  while (number.size() > 1 && number.back() == 0) number.pop_back();
  if (exponent >= 0) {
    for (int left = exponent; left > 0; left -= 30)
      multiply(number, std::uint32_t{1} << std::min(left, 30));
    const std::string digits = decimal(number);
    return {digits, digits.size()};
  }
  // m / 2^k = m 5^k / 10^k
  const int k = -exponent;
  for (int left = k; left > 0; left -= 13) {
    std::uint32_t power = 1;  // at most 5^13 < 2^31
    for (int i = 0; i < std::min(left, 13); ++i) power *= 5;
    multiply(number, power);
  }
  std::string digits = decimal(number);
  const auto places = static_cast<std::size_t>(k);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  return {digits, digits.size() - places};
}

// The fixed notation rule applied to the exact expansion: round to nearest (ties to even, as
// the C library does) at 18 significant digits, or at 17 decimals below 10; then keep two
// decimals, the first dropped digit rounding half up; a "-" for a negative sign; padded to 10.
std::string reference(long double value) {
  if (std::isnan(value)) return "       NAN";
  if (std::isinf(value)) return value < 0 ? "      -INF" : "       INF";
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  Expansion exact = expand(mantissa, exponent - 64);

  // Whole part without leading zeros (one "0" below 1).
  std::size_t lead = 0;
  while (lead + 1 < exact.point && exact.digits[lead] == '0') ++lead;
  std::string all = exact.digits.substr(lead);
  std::size_t point = exact.point - lead;

  const std::size_t keep = point == 1 ? 1 + 17 : 18;
  if (all.size() < keep) all.append(keep - all.size(), '0');
  bool up = false;
  if (all.size() > keep) {
    const char first = all[keep];
    const bool rest = all.find_first_not_of('0', keep + 1) != std::string::npos;
    up = first > '5' || (first == '5' && (rest || (all[keep - 1] - '0') % 2 == 1));
  }
  std::string kept = all.substr(0, keep);
  if (up) {
    increment(kept);
    if (kept.size() > keep) ++point;
  }
  if (kept.size() < point + 3) kept.append(point + 3 - kept.size(), '0');
  std::string two = kept.substr(0, point + 2);
  if (kept[point + 2] >= '5') increment(two);
  std::string text = two.substr(0, two.size() - 2) + "." + two.substr(two.size() - 2);
  if (std::signbit(value)) text.insert(0, "-");
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr &&
      std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    std::fputs("no decimal-comma locale; running under \"C\"\n", stderr);
  return 0;
}

// Input: 8 bytes of mantissa, 2 of exponent, 1 of sign and kind; missing bytes are zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[11] = {};
  std::memcpy(bytes, data, std::min(size, sizeof bytes));
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, bytes, 8);
  const int exponentBits = bytes[8] | bytes[9] << 8;
  const int exponent = exponentBits % (16384 + 16446 + 64) - 16446 - 63;
  long double value = std::ldexp(static_cast<long double>(mantissa), exponent);
  switch (bytes[10] % 8) {
    case 6:
      value = std::numeric_limits<long double>::infinity();
      break;
    case 7:
      value = std::numeric_limits<long double>::quiet_NaN();
      break;
    default:
      break;
  }
  if (bytes[10] & 0x80) value = -value;

  const std::string text = FormatFixed(value);
  const std::string expected = reference(value);
  if (text != expected) {
    std::fprintf(stderr, "FormatFixed(%La) gave \"%s\", expected \"%s\"\n", value, text.c_str(),
                 expected.c_str());
    std::abort();
  }
  if (text.size() < 10) std::abort();
  return 0;
}
