// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <tuple>

// Switches the C and C++ locales of the process to a named locale for the life of the object
// (as a Qt application does with the user's locale at start) and restores them afterwards. The
// test set-up (scripts/test) generates it_IT.UTF-8, de_DE.UTF-8 and ps_AF.UTF-8 where they are
// missing.
class ScopedLocale {
 public:
  explicit ScopedLocale(const std::string& name)
      : m_saved(std::setlocale(LC_ALL, nullptr)), m_savedGlobal(std::locale()) {
    m_active = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    if (m_active) std::locale::global(std::locale(name));
  }
  ~ScopedLocale() {
    std::setlocale(LC_ALL, m_saved.c_str());
    std::locale::global(m_savedGlobal);
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the system does not have the locale.
  bool Active() const { return m_active; }

 private:
  std::string m_saved;
  std::locale m_savedGlobal;
  bool m_active = false;
};

// The locales with a decimal comma that the program's users run.
inline const char* const kDecimalCommaLocales[] = {"it_IT.UTF-8", "de_DE.UTF-8"};

// Names a row of a locale x case table "it_IT_<case name>".
struct LocaleCaseName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<std::tuple<const char*, Row>>& row) const {
    const std::string locale = std::get<0>(row.param);
    return locale.substr(0, locale.find('.')) + "_" + std::get<1>(row.param).name;
  }
};
