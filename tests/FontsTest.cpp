// SPDX-License-Identifier: GPL-3.0-or-later
// The window's bitmap font: a damaged file that still loads is found out before it is used, and
// Liberation Sans stands in, with one line on standard error.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/controls/qt/Fonts.h"
#include "tests/CaseName.h"

namespace {

// The family the window's font comes out as.
std::string resolvedFamily() {
  return QFontInfo(ResolveFont(QStringLiteral("MS Sans Serif"), -11)).family().toStdString();
}

// Where the table `tag` lies in a TrueType file: its offset and length from the table directory
// (a 12-byte header, then 16 bytes a table: tag, checksum, offset, length).
std::pair<qsizetype, qsizetype> tableOf(const QByteArray& font, const char* tag) {
  const auto* bytes = reinterpret_cast<const uchar*>(font.constData());
  const int tables = qFromBigEndian<quint16>(bytes + 4);
  for (int i = 0; i < tables; ++i) {
    const uchar* entry = bytes + 12 + std::ptrdiff_t{16} * i;
    if (QByteArray(reinterpret_cast<const char*>(entry), 4) == tag)
      return {qFromBigEndian<quint32>(entry + 8), qFromBigEndian<quint32>(entry + 12)};
  }
  ADD_FAILURE() << "no table " << tag << " in the font";
  return {0, 0};
}

// 200 bytes of the table `tag` overwritten with zeros, from its start.
std::function<QByteArray(QByteArray)> overwriteTable(const char* tag) {
  return [tag](QByteArray font) {
    const qsizetype at = tableOf(font, tag).first;
    font.replace(at, 200, QByteArray(200, '\0'));
    return font;
  };
}

struct DamageCase {
  const char* name;
  std::function<QByteArray(QByteArray)> damage;
};

class DamagedFontTest : public testing::TestWithParam<DamageCase> {
 protected:
  void TearDown() override {
    testing::internal::CaptureStderr();
    LoadApplicationFonts();  // the real font again, for the tests that follow
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(resolvedFamily(), "MS Sans Serif");
  }

  QTemporaryDir m_dir;
};

TEST_P(DamagedFontTest, IsFoundOutAndLiberationSansStandsInWithOneLine) {
  QFile original(BitmapFontPath());
  ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << "the tests need fonts-wine";
  const QByteArray whole = original.readAll();

  const QString damagedPath = m_dir.filePath(QStringLiteral("ms_sans_serif.ttf"));
  QFile damaged(damagedPath);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  const QByteArray bytes = GetParam().damage(whole);
  ASSERT_NE(bytes, whole);
  ASSERT_EQ(damaged.write(bytes), bytes.size());
  damaged.close();

  testing::internal::CaptureStderr();
  LoadApplicationFonts(damagedPath);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zarvento: font \"MS Sans Serif\" at " + damagedPath.toStdString() +
                      " draws no readable text (package fonts-wine); using Liberation Sans\n");
  EXPECT_EQ(resolvedFamily(), "Liberation Sans");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFontTest,
    testing::Values(DamageCase{"FirstHalfOnly",
                               [](const QByteArray& font) { return font.left(font.size() / 2); }},
                    DamageCase{"StrikeIndexOverwritten", overwriteTable("EBLC")},
                    DamageCase{"BitmapsOverwritten", overwriteTable("EBDT")}),
    CaseName());

// A file that is not there, or no font at all, is not taken either, with its own line.
TEST(FontsTest, MissingOrForeignFileIsReportedInOneLine) {
  const QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("none.ttf"));
  const QString foreign = dir.filePath(QStringLiteral("text.ttf"));
  QFile text(foreign);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray(4000, 'x'));
  text.close();
  const std::pair<QString, std::string> cases[] = {
      {missing, "not found at " + missing.toStdString()},
      {foreign, "at " + foreign.toStdString() + " does not load"}};
  for (const auto& [path, fault] : cases) {
    testing::internal::CaptureStderr();
    LoadApplicationFonts(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zarvento: font \"MS Sans Serif\" " + fault +
                  " (package fonts-wine); using Liberation Sans\n");
    EXPECT_EQ(resolvedFamily(), "Liberation Sans");
  }
  testing::internal::CaptureStderr();
  LoadApplicationFonts();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(resolvedFamily(), "MS Sans Serif");
}

}  // namespace
