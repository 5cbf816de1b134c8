// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a decimal-comma locale writes the same texts as under "C", and a rejected
// text is quoted whole in the error message.
#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <string>

#include "tests/DecimalCommaLocale.h"
#include "tests/WindowFixture.h"

namespace {

// One row of the locale table: four input texts in the order setInputs takes them, then the two
// texts the window must show. The suite pairs each row with each locale in kDecimalCommaLocales,
// so the row carries no locale of its own and its texts must come out the same under all of them.
struct LocaleRun {
  const char* name;
  const char* inputs[4];
  // After the equals sign and one space, the number is padded to ten characters: 7354.03 gets
  // three more spaces, while 3000000000.00 takes thirteen and is not cut.
  const char* scalar;  // Label17
  const char* sum;     // IntensitaS
};

// Default is 120 * 80 * cos(40) = 7354.03, RightAngle keeps the minus sign of its zero, and
// Thousands shows that no grouping marks appear, with a product beyond a 32-bit int.
constexpr LocaleRun kLocaleRuns[] = {
    {"Default", {"120", "20", "80", "60"}, "a Scalar b =    7354.03", "188"},
    {"ScalarOne", {"1", "0", "1", "0"}, "a Scalar b =       1.00", "2"},
    {"AllZero", {"0", "0", "0", "0"}, "a Scalar b =       0.00", "0"},
    {"RightAngle", {"100", "0", "100", "90"}, "a Scalar b =      -0.00", "141"},
    {"Thousands", {"1000000", "0", "3000", "0"}, "a Scalar b = 3000000000.00", "1003000"},
};

class WindowLocaleTest : public WindowTest,
                         public testing::WithParamInterface<std::tuple<const char*, LocaleRun>> {
 protected:
  void SetUp() override {
    m_locale = std::make_unique<ScopedLocale>(std::get<0>(GetParam()));
    // A failure here skips the test body but not TearDown. That still restores the right Qt
    // locale, because m_savedQtLocale was built with the default in force when the fixture was
    // made.
    ASSERT_TRUE(m_locale->Active()) << std::get<0>(GetParam()) << " is not installed";
    m_savedQtLocale = QLocale();
    QLocale::setDefault(QLocale(QString::fromLatin1(std::get<0>(GetParam()))));
    WindowTest::SetUp();
  }
  // Undoes SetUp in reverse order, so the base fixture is torn down while the test's locale still
  // holds.
  void TearDown() override {
    WindowTest::TearDown();
    QLocale::setDefault(m_savedQtLocale);
    m_locale.reset();
  }

 private:
  std::unique_ptr<ScopedLocale> m_locale;
  QLocale m_savedQtLocale;
};

TEST_P(WindowLocaleTest, WritesTheSameTexts) {
  const LocaleRun& run = std::get<1>(GetParam());
  // Without a comma in force the checks below would pass and prove nothing.
  ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  setInputs(run.inputs[0], run.inputs[1], run.inputs[2], run.inputs[3]);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(form->Label17->Caption(), run.scalar);
  EXPECT_EQ(form->IntensitaS->Text(), run.sum);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowLocaleTest,
                         testing::Combine(testing::ValuesIn(kDecimalCommaLocales),
                                          testing::ValuesIn(kLocaleRuns)),
                         LocaleCaseName());

// The off-screen tool as a user with a decimal-comma locale runs it: Qt takes the locale from
// the environment at start.
class SnapshotLocaleTest : public testing::TestWithParam<const char*> {};

TEST_P(SnapshotLocaleTest, WritesAPoint) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // LC_ALL outranks LANG and the single LC_ variables that the child inherits.
  environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(GetParam()));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ZARVENTO_SNAPSHOT_PATH), {QStringLiteral("1"), QStringLiteral("0"),
                                                         QStringLiteral("1"), QStringLiteral("0")});
  ASSERT_TRUE(process.waitForFinished(120000));
  EXPECT_EQ(process.exitCode(), 0);
  const std::string out = process.readAllStandardOutput().toStdString();
  EXPECT_NE(out.find("\"a Scalar b =       1.00\""), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Locales, SnapshotLocaleTest, testing::ValuesIn(kDecimalCommaLocales),
                         [](const testing::TestParamInfo<const char*>& row) {
                           const std::string locale = row.param;
                           // A test name may not hold a dot, so the codeset is dropped; a name
                           // without a dot is kept whole.
                           return locale.substr(0, locale.find('.'));
                         });

// A NUL typed or pasted into an input is quoted with everything after it.
TEST_F(WindowTest, NulInAnInputIsQuotedWhole) {
  using namespace std::string_literals;
  // The literal is split because "\02" would be read as one octal escape; the s suffix keeps the
  // text past the NUL.
  form->AngoloB->ReplaceText(
      "1\0"
      "2"s);
  EXPECT_EQ(form->AngoloB->Text(),
            "1\0"
            "2"s);
  EXPECT_EQ(errors, std::vector<std::string>{"'1\0"
                                             "2' is not a valid integer value."s});
}

}  // namespace
