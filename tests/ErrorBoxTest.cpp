// SPDX-License-Identifier: GPL-3.0-or-later
// The application's error box: a message of any length fits the screen and is shown whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <string>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/qt/ErrorBox.h"
#include "platform/rtl/Exceptions.h"
#include "tests/CaseName.h"

namespace {

// What the box showed while it was open.
struct ShownBox {
  std::string title;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::StandardButtons buttons;
  QRect frame;      // the box with its window frame
  QRect available;  // the screen's available area
  QRect label;      // the message's label, in the box
  QImage picture;   // the box as drawn
  QFont font;       // the label's font
};

// Hands `error` to the application's default handler and reads the modal box it opens.
ShownBox showError(const std::exception_ptr& error) {
  ShownBox shown;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    shown.title = box->windowTitle().toStdString();
    shown.text = box->text().toStdString();
    shown.icon = box->icon();
    shown.format = box->textFormat();
    shown.buttons = box->standardButtons();
    shown.frame = box->frameGeometry();
    shown.available = box->screen()->availableGeometry();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    shown.label = label->geometry();
    shown.font = label->font();
    shown.picture = box->grab().toImage();
    box->button(QMessageBox::Ok)->click();
  });
  HandleEventException(error);  // the application's handler, as for a handler's error
  EXPECT_TRUE(seen);
  return shown;
}

// True when some pixel of `rows` (inside `area` of `picture`) is much darker than the box.
bool hasInk(const QImage& picture, const QRect& area, int firstRow, int lastRow) {
  for (int y = std::max(firstRow, area.top()); y <= std::min(lastRow, area.bottom()); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(picture.pixel(x, y)) < 96) return true;
  return false;
}

struct LongMessageCase {
  const char* name;
  std::string text;  // the input text that the conversion rejects
};

class ErrorBoxWidthTest : public testing::TestWithParam<LongMessageCase> {};

TEST_P(ErrorBoxWidthTest, FitsTheScreenAndShowsTheWholeMessage) {
  const std::string& text = GetParam().text;
  const std::string message = "'" + text + "' is not a valid integer value";
  const ShownBox shown = showError(std::make_exception_ptr(EConvertError(message)));
  EXPECT_EQ(shown.title,
            TitleFromExecutable(QCoreApplication::applicationFilePath().toStdString()));
  EXPECT_EQ(shown.text, message + ".");
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.format, Qt::PlainText);
  EXPECT_EQ(shown.buttons, QMessageBox::Ok);
  EXPECT_LE(shown.frame.width(), shown.available.width());
  EXPECT_TRUE(shown.available.contains(shown.frame))
      << "box frame " << shown.frame.x() << "," << shown.frame.y() << " " << shown.frame.width()
      << "x" << shown.frame.height() << " off the screen " << shown.available.width() << "x"
      << shown.available.height();
  EXPECT_LE(shown.label.right(), shown.picture.width() - 1);

  // Wrapped at the label's width, the message needs at least as many lines as its width
  // divides into; the label is tall enough for them and its last line is drawn at its bottom.
  const QFontMetrics metrics(shown.font);
  const int lineHeight = metrics.lineSpacing();
  const int textWidth = metrics.horizontalAdvance(QString::fromStdString(message + "."));
  const int lines = (textWidth + shown.label.width() - 1) / shown.label.width();
  EXPECT_GE(shown.label.height(), lines * lineHeight);
  EXPECT_TRUE(
      hasInk(shown.picture, shown.label, shown.label.bottom() - lineHeight, shown.label.bottom()))
      << "nothing drawn on the label's last line";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorBoxWidthTest,
    testing::Values(LongMessageCase{"FourHundredDigits", std::string(400, '7')},
                    LongMessageCase{"ThreeThousandDigits", std::string(3000, '7')},
                    LongMessageCase{"DigitsThenWords", std::string(500, '1') + " 2 3 4"}),
    CaseName());

// A message that fits is laid out exactly as a plain message box lays it out.
TEST(ErrorBoxTest, ShortMessageBoxIsAPlainMessageBox) {
  const std::string message = "'12 ' is not a valid integer value.";
  auto box = MakeErrorBox("Zarvento", message, nullptr);
  QMessageBox plain(QMessageBox::Critical, QStringLiteral("Zarvento"),
                    QString::fromStdString(message), QMessageBox::Ok);
  plain.setTextFormat(Qt::PlainText);
  box->show();
  plain.show();
  QApplication::processEvents();
  EXPECT_EQ(box->size(), plain.size());
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* plainLabel = plain.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  EXPECT_EQ(label->geometry(), plainLabel->geometry());
  EXPECT_EQ(label->grab().toImage(), plainLabel->grab().toImage());
}

// A NUL inside the rejected text does not cut the message short in the box.
TEST(ErrorBoxTest, NulDoesNotCutTheMessage) {
  using namespace std::string_literals;
  const std::string message =
      "'1\0"
      "2' is not a valid integer value"s;
  const ShownBox shown = showError(std::make_exception_ptr(EConvertError(message)));
  EXPECT_EQ(shown.text, message + ".");
}

}  // namespace
