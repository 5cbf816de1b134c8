// SPDX-License-Identifier: GPL-3.0-or-later
// The window for a class: what a screen reader is told by itself, Copy Results for
// spreadsheets, the plot's menu and focus mark from the keyboard, drags undone whole, and the
// presentation on a projector.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/controls/TClipboard.h"
#include "platform/graphics/ScaledDrawing.h"
#include "tests/DecimalCommaLocale.h"
#include "tests/WindowFixture.h"
#include "window/InputEdits.h"
#include "window/PlotInteraction.h"
#include "window/Presentation.h"
#include "window/Texts.h"

namespace {

// Drives the window as a user would, with keys, the wheel, drags and replaced texts, and checks
// what comes out: announcements, clipboard contents, pixels and the full-screen view. To the form
// from WindowTest this fixture adds activation, mouse events on the plot and a snapshot of the
// four inputs. The form starts with the example 120, 20, 80, 60, on which the drag coordinates and
// several expected values depend. Copied results are split into cells by two small parsers, one
// for HTML and one for plain text, and compared. The presentation's layout is also tested by
// itself, as plain arithmetic.
class ClassroomTest : public WindowTest {
 protected:
  QWidget* plotWidget() const { return form->Anteprima->Widget(); }
  // Needed before a test sends keys to QApplication::focusWidget(), which can be null while no
  // window of the application is active.
  void showActive() {
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  }
  void mouse(QEvent::Type type, int x, int y) {
    const QPointF local(x, y);
    // Qt reports the buttons held after the event, so a release has none. A move names no button
    // as its cause but still has the left one held, which is what marks it as part of a drag.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, plotWidget()->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the effect of the event is in place when this returns.
    QCoreApplication::sendEvent(plotWidget(), &event);
  }
  // Grabs a's tip (356, 115 with the defaults) and lets go at each point in turn.
  void dragA(std::initializer_list<QPoint> path) {
    // The plot is 489 x 313 with its centre at (244, 156). The components of a, (112, 41), put the
    // tip at 244 + 112 = 356 and 156 - 41 = 115, as y grows downwards on the screen. With other
    // inputs the press would miss the tip.
    mouse(QEvent::MouseButtonPress, 356, 115);
    for (const QPoint& p : path) mouse(QEvent::MouseMove, p.x(), p.y());
    // The list must not be empty: its last point is read here, and the release happens there
    // without a further movement.
    const QPoint end = *(path.end() - 1);
    mouse(QEvent::MouseButtonRelease, end.x(), end.y());
  }
  // The texts as they stand in the edits, magnitude before angle and a before b, so comparisons
  // notice a change of spelling as well as of value.
  std::vector<std::string> inputs() const {
    return {form->IntensitaA->Text(), form->AngoloA->Text(), form->IntensitaB->Text(),
            form->AngoloB->Text()};
  }
};

// --- Told by itself ---------------------------------------------------------------------------

TEST_F(ClassroomTest, StepsAndTheWheelAnnounceTheNewValueAndAStepThatCannotSaysNothing) {
  // From 120, Up adds 1 and gives 121, Page Down takes 10 and gives 111, and one notch of the
  // wheel towards the user gives 110.
  QWidget* edit = form->IntensitaA->Widget();
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(form->LastAnnouncement(), "121");
  QTest::keyClick(edit, Qt::Key_PageDown);
  EXPECT_EQ(form->LastAnnouncement(), "111");
  // An angle delta of 120 is one notch of an ordinary wheel; the minus sign turns it downwards.
  QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(edit, &wheel);
  EXPECT_EQ(form->LastAnnouncement(), "110");
  // The largest 32-bit value has no successor and the x below is not a number, so neither Up key
  // has a step to make and the last announcement stays 110.
  form->IntensitaA->ReplaceText("2147483647");
  form->AngoloA->ReplaceText("x");  // an error, collected
  QTest::keyClick(form->AngoloA->Widget(), Qt::Key_Up);
  QTest::keyClick(form->IntensitaA->Widget(), Qt::Key_Up);
  EXPECT_EQ(form->LastAnnouncement(), "110");
}

TEST_F(ClassroomTest, ThePauseSummaryTellsWhatChangedOnceAndWhereACalculationStopped) {
  EXPECT_EQ(form->TakeChangeSummary(), "");  // the start is not news
  setInputs("100", "0", "100", "0");
  // Taking the summary also uses it up: the same call repeated without a change gives an empty
  // text. The numbers are 100 + 100, 100 - 100 and 100 x 100, both angles being 0.
  EXPECT_EQ(form->TakeChangeSummary(),
            "a+b: 200, 0 gradi; a-b: 0, 0 gradi; prodotto scalare 10000,00");
  EXPECT_EQ(form->TakeChangeSummary(), "");
  // a + b stays 200 at 0: only the difference and the product are told.
  setInputs("150", "0", "50", "0");
  EXPECT_EQ(form->TakeChangeSummary(), "a-b: 100, 0 gradi; prodotto scalare 7500,00");
  form->IntensitaB->ReplaceText("");
  EXPECT_EQ(form->TakeChangeSummary(), "Calcolo interrotto: Vettore b ha un campo vuoto");
  EXPECT_EQ(form->TakeChangeSummary(), "");
  // The magnitude of b is still empty, but a is examined first, so the reason for the stop changes
  // and is told as news.
  form->AngoloA->ReplaceText("-");
  EXPECT_EQ(form->TakeChangeSummary(),
            "Calcolo interrotto: Vettore a non è un numero intero valido");
  // Back to the results from before the stop: all of them are told again.
  form->AngoloA->ReplaceText("0");
  // This edit completes the calculation; after the one before it, b still had an empty field.
  form->IntensitaB->ReplaceText("50");
  EXPECT_EQ(form->TakeChangeSummary(),
            "a+b: 200, 0 gradi; a-b: 100, 0 gradi; prodotto scalare 7500,00");
}

TEST_F(ClassroomTest, TheSummaryIsToldOnceTypingRests) {
  form->IntensitaA->ReplaceText("1");
  form->IntensitaA->ReplaceText("10");
  form->IntensitaA->ReplaceText("100");
  form->AngoloA->ReplaceText("0");
  form->AngoloB->ReplaceText("0");
  // No event loop has run since the edits were changed, so a delayed announcement cannot have come
  // yet; qWaitFor below runs the loop until it does.
  EXPECT_EQ(form->LastAnnouncement(), "");  // nothing while the keys come
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->LastAnnouncement().empty(); }));
  EXPECT_EQ(form->LastAnnouncement(),
            "a+b: 180, 0 gradi; a-b: 20, 0 gradi; prodotto scalare 8000,00");
}

TEST_F(ClassroomTest, CopiesAndSavingAreConfirmed) {
  form->Interaction().CopyPicture();
  EXPECT_EQ(form->LastAnnouncement(), Texts::kPictureCopied);
  form->Interaction().CopyResults();
  EXPECT_EQ(form->LastAnnouncement(), Texts::kResultsCopied);
  // The process id keeps test runs going on at the same time from sharing one file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zarvento-classroom-" + std::to_string(getpid()) + ".png");
  form->Interaction().SavePicture(path.string());
  EXPECT_EQ(form->LastAnnouncement(), "Immagine salvata in " + path.string());
  std::filesystem::remove(path);
}

// --- Copy Results for spreadsheets --------------------------------------------------------------

// The cells of an HTML table, read strictly: a fragment that is not well formed fails.
std::vector<std::vector<std::string>> tableCells(const std::string& html) {
  QXmlStreamReader reader(QString::fromStdString(html));
  std::vector<std::vector<std::string>> rows;
  // The reader is also at its end after an error, so a malformed fragment stops the loop and is
  // caught by the check of hasError behind it.
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"tr") rows.emplace_back();
    // A cell belongs to the row opened last, so a tr has to come before it. readElementText
    // resolves entities and reports an error on a nested element, so markup left unescaped in a
    // cell is noticed.
    if (reader.isStartElement() && (reader.name() == u"td" || reader.name() == u"th"))
      rows.back().push_back(reader.readElementText().toStdString());
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " in " << html;
  return rows;
}

// Splits at line ends and tabs. An empty line becomes a row without cells, and an empty cell at
// the end of a line is dropped, because getline finds nothing after the last tab.
std::vector<std::vector<std::string>> textCells(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    rows.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) rows.back().push_back(field);
  }
  return rows;
}

class CopyResultsHtmlTest : public ClassroomTest,
                            public testing::WithParamInterface<const char*> {};

TEST_P(CopyResultsHtmlTest, TheTableParsesAndItsNumbersReadBackInTheLocale) {
  const ScopedLocale locale(GetParam());
  ASSERT_TRUE(locale.Active()) << GetParam() << " is missing (scripts/test generates it)";
  // Cuts the encoding off, de_DE.UTF-8 becoming de_DE, to get the form of name that QLocale takes.
  const QLocale user(QString::fromLatin1(GetParam()).section(QLatin1Char('.'), 0, 0));
  setInputs("150", "200", "90", "45");
  form->Interaction().CopyResults();
  const std::vector<std::vector<std::string>> html = tableCells(Clipboard().AsHtml());
  const std::vector<std::vector<std::string>> text = textCells(Clipboard().AsText());
  ASSERT_EQ(html.size(), text.size());
  int fractions = 0;
  for (std::size_t row = 0; row < text.size(); ++row) {
    ASSERT_EQ(html[row].size(), text[row].size()) << row;
    for (std::size_t cell = 0; cell < text[row].size(); ++cell) {
      bool isNumber = false;
      // The plain text keeps the decimal point in any locale, so it is read with the C locale and
      // serves as the reference for the HTML cell.
      const double value =
          QLocale::c().toDouble(QString::fromStdString(text[row][cell]), &isNumber);
      // Headings and words must be the same in both formats; the numbers are compared by value,
      // because their spelling may differ.
      if (!isNumber || row == 0) {
        EXPECT_EQ(html[row][cell], text[row][cell]);
        continue;
      }
      bool readBack = false;
      EXPECT_EQ(user.toDouble(QString::fromStdString(html[row][cell]), &readBack), value)
          << html[row][cell];
      EXPECT_TRUE(readBack) << html[row][cell];
      // Counts the cells that really have a fraction; whole numbers alone would not show whether
      // the separator was converted.
      if (text[row][cell].find('.') != std::string::npos) ++fractions;
    }
  }
  EXPECT_EQ(fractions, 1);  // the scalar product
}

// GoogleTest allows only letters, digits and underscores in these names, so the first five
// characters, such as it_IT, are kept.
INSTANTIATE_TEST_SUITE_P(DecimalComma, CopyResultsHtmlTest, testing::ValuesIn(kDecimalCommaLocales),
                         [](const auto& row) { return std::string(row.param).substr(0, 5); });

TEST_F(ClassroomTest, CopyResultsEscapesEveryTextInTheTable) {
  form->IntensitaB->ReplaceText("<b>&\"'</b>");  // an error, collected
  form->AngoloB->ReplaceText("1.5");             // typed as it is, not a number to convert
  const ScopedLocale italian("it_IT.UTF-8");
  ASSERT_TRUE(italian.Active());
  form->Interaction().CopyResults();
  const std::vector<std::vector<std::string>> html = tableCells(Clipboard().AsHtml());
  ASSERT_GE(html.size(), 3u);
  // Row 0 holds the headings and row 1 vector a, so row 2 is b, with its magnitude in column 1 and
  // its angle in column 2. The typed markup must come back as text.
  EXPECT_EQ(html[2][1], "<b>&\"'</b>");
  // The point stays although the locale writes a comma: the text of an input is copied as typed.
  EXPECT_EQ(html[2][2], "1.5");
  EXPECT_EQ(html[0][1], "Intensit\u00E0");
}

// The locale's decimal separator whole, however many bytes it takes: one in Italian and German,
// two in Pashto (U+066B, the Arabic decimal separator).
class CopyResultsSeparatorTest : public ClassroomTest,
                                 public testing::WithParamInterface<const char*> {};

TEST_P(CopyResultsSeparatorTest, TheScalarProductCarriesTheLocalesWholeSeparator) {
  const ScopedLocale locale(GetParam());
  ASSERT_TRUE(locale.Active()) << GetParam() << " is missing (scripts/test generates it)";
  // Copied into a string because the buffer behind localeconv may be overwritten by later locale
  // calls.
  const std::string separator = std::localeconv()->decimal_point;
  // With a point as separator the comparison below would pass without any conversion.
  ASSERT_NE(separator, ".");
  setInputs("150", "200", "90", "45");
  form->Interaction().CopyResults();
  const std::vector<std::vector<std::string>> html = tableCells(Clipboard().AsHtml());
  const std::vector<std::vector<std::string>> text = textCells(Clipboard().AsText());
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(html.size(), text.size());
  const std::string product = text.back().back();
  const std::size_t point = product.find('.');
  ASSERT_NE(point, std::string::npos) << product;
  // Just the point is exchanged: 150 x 90 x cos 155 is -12235.16, which Italian writes as
  // -12235,16.
  const std::string expected = product.substr(0, point) + separator + product.substr(point + 1);
  EXPECT_EQ(html.back().back(), expected);
  // Decoding replaces invalid bytes with a substitute character, so half of a two-byte separator
  // would not survive this round trip.
  EXPECT_EQ(QString::fromStdString(html.back().back()).toStdString(), expected)
      << "not valid UTF-8";
}

INSTANTIATE_TEST_SUITE_P(Locales, CopyResultsSeparatorTest,
                         testing::Values("it_IT.UTF-8", "de_DE.UTF-8", "ps_AF.UTF-8"),
                         [](const auto& row) { return std::string(row.param).substr(0, 5); });

// --- The plot from the keyboard ---------------------------------------------------------------

struct MenuKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class PlotMenuKeyTest : public ClassroomTest, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(PlotMenuKeyTest, OpensThePlotsMenuAtThePlot) {
  showActive();
  form->Anteprima->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), GetParam().key, GetParam().modifiers);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  const QRect plot(plotWidget()->mapToGlobal(QPoint(0, 0)), plotWidget()->size());
  // A key has no position of its own, so the menu must open within the plot wherever the mouse
  // pointer is.
  EXPECT_TRUE(plot.contains(menu->pos())) << menu->pos().x() << "," << menu->pos().y();
  EXPECT_EQ(menu->actions().front()->text().toStdString(), Texts::kActualSize);
  // The plot keeps its focus mark while its menu is open.
  QApplication::processEvents();
  // The upper left corner of the focus mark, three pixels outside the plot and so drawn on the
  // form rather than on the plot's widget.
  const QPoint ring = plotWidget()->mapTo(form->Widget(), QPoint(-3, -3));
  EXPECT_EQ(form->Widget()->grab().toImage().pixel(ring),
            form->Widget()->palette().color(QPalette::Highlight).rgb());
  menu->close();
}

INSTANTIATE_TEST_SUITE_P(Keys, PlotMenuKeyTest,
                         testing::Values(MenuKeyCase{"MenuKey", Qt::Key_Menu, Qt::NoModifier},
                                         MenuKeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ClassroomTest, TheFocusedPlotIsFramedOutsideItsOwnPixels) {
  showActive();
  form->AngoloB->SetFocus();
  QApplication::processEvents();
  const QImage unfocused = form->Widget()->grab().toImage();
  // A copy of the pixels, to be compared with the bitmap after the focus has moved.
  const std::vector<std::uint32_t> bitmap = form->Anteprima->Bitmap()->Pixels();
  form->Anteprima->SetFocus();
  QApplication::processEvents();
  const QImage focused = form->Widget()->grab().toImage();
  EXPECT_EQ(form->Anteprima->Bitmap()->Pixels(), bitmap);

  // Every changed pixel is in the 2-pixel ring 2 to 3 pixels outside the plot, and the whole
  // ring has the highlight colour.
  const QRect plot(plotWidget()->mapTo(form->Widget(), QPoint(0, 0)), plotWidget()->size());
  // For a plot of 489 x 313 the outer rectangle is 495 x 319 and the inner one 491 x 315, which
  // leaves a ring of 157905 - 154665 = 3240 pixels.
  const QRect outer = plot.adjusted(-3, -3, 3, 3);
  const QRect inner = plot.adjusted(-1, -1, 1, 1);
  const QRgb highlight = form->Widget()->palette().color(QPalette::Highlight).rgb();
  ASSERT_EQ(focused.size(), unfocused.size());
  int ring = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x) {
      const bool inRing = outer.contains(x, y) && !inner.contains(x, y);
      if (inRing) {
        ++ring;
        ASSERT_EQ(focused.pixel(x, y), highlight) << x << "," << y;
      } else if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
        // The edit that lost the focus no longer shows its caret.
        ASSERT_TRUE(form->AngoloB->Widget()
                        ->geometry()
                        .translated(form->GroupB->Widget()->pos())
                        .contains(x, y))
            << x << "," << y;
      }
    }
  // Fails if part of the ring lies beyond the edge of the window, where the loops never come.
  EXPECT_EQ(ring, outer.width() * outer.height() - inner.width() * inner.height());

  form->AngoloB->SetFocus();
  QApplication::processEvents();
  // Moving the focus back must wipe the ring completely, hence the comparison of whole pictures.
  EXPECT_EQ(form->Widget()->grab().toImage(), unfocused);
}

TEST_F(ClassroomTest, CtrlZUndoesAWholeDragAndCtrlYOrCtrlShiftZRedoesIt) {
  showActive();
  form->Anteprima->SetFocus();  // as the click of a real drag does
  // Two moves within one press and release: a single Ctrl+Z has to take back both, not just the
  // last.
  dragA({QPoint(300, 100), QPoint(250, 60)});
  const std::vector<std::string> dragged = inputs();
  // Makes sure the drag changed the inputs; otherwise undo and redo would seem to work without
  // doing anything.
  ASSERT_NE(dragged, (std::vector<std::string>{"120", "20", "80", "60"}));
  ASSERT_TRUE(form->Anteprima->Focused());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(inputs(), (std::vector<std::string>{"120", "20", "80", "60"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(inputs(), dragged);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(inputs(), dragged);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ClassroomTest, UndoingADragNeverOverwritesLaterTyping) {
  dragA({QPoint(300, 100)});
  form->IntensitaA->ReplaceText("77");
  // The magnitude no longer holds what the drag left there, so undo refuses with false and writes
  // nothing; redo then has nothing to restore either.
  EXPECT_FALSE(form->Interaction().UndoDrag());
  EXPECT_EQ(form->IntensitaA->Text(), "77");
  EXPECT_FALSE(form->Interaction().RedoDrag());
}

// --- The presentation ---------------------------------------------------------------------------

struct ArrangeCase {
  const char* name;
  int screenWidth, screenHeight, textWidth, textHeight;
  double factor;  // 0: no room
  bool beside;
};

class PresentationArrangeTest : public testing::TestWithParam<ArrangeCase> {};

// Xga by hand: the screen less its margins is 976 x 720. Beside the text the factor would be (976
// - 24 - 360) / 489 = 1.21, stacked with it (720 - 24 - 200) / 313 = 1.58, so the stacked layout
// wins.
TEST_P(PresentationArrangeTest, TakesTheLargestFactorThatLeavesRoomForTheText) {
  const ArrangeCase& c = GetParam();
  const Presentation::Layout layout =
      Presentation::Arrange(c.screenWidth, c.screenHeight, 489, 313, c.textWidth, c.textHeight);
  // In TooSmall 400 - 48 leaves 352 pixels, less than the text's 360, so there is no layout and
  // only the factor of 0 is checked.
  if (c.factor == 0) {
    EXPECT_EQ(layout.factor, 0);
    return;
  }
  // The factor is the room's, taken to a whole number of pixels of width.
  EXPECT_EQ(layout.pictureWidth, ScaledSize(489, c.factor));
  // The factor is worked out again from the whole width, so that it and the picture's size agree
  // exactly.
  EXPECT_EQ(layout.factor, layout.pictureWidth / 489.0);
  EXPECT_EQ(layout.pictureHeight, ScaledSize(313, layout.factor));
  const int g = Presentation::kGap;
  const QRect screen(g, g, c.screenWidth - 2 * g, c.screenHeight - 2 * g);
  const QRect picture(layout.pictureLeft, layout.pictureTop, layout.pictureWidth,
                      layout.pictureHeight);
  const QRect text(layout.textLeft, layout.textTop, c.textWidth, c.textHeight);
  EXPECT_TRUE(screen.contains(picture));
  EXPECT_TRUE(screen.contains(text));
  EXPECT_FALSE(picture.intersects(text));
  EXPECT_EQ(text.left() > picture.right(), c.beside);
  // A factor a little larger would not fit either way.
  const double larger = c.factor * 1.002;
  // Side by side the widths and the gap add up while the larger height counts; stacked, in the
  // next check, it is the other way round. Overflow in one direction is enough to rule an
  // arrangement out.
  EXPECT_TRUE(489 * larger + g + c.textWidth > screen.width() ||
              std::max(313 * larger, static_cast<double>(c.textHeight)) > screen.height());
  EXPECT_TRUE(313 * larger + g + c.textHeight > screen.height() ||
              std::max(489 * larger, static_cast<double>(c.textWidth)) > screen.width());
}

// The factors are the room left for the picture over its size, on the screen less 24 pixels
// all round: e.g. beside a text 360 wide on 1920 x 1080, (1872 - 24 - 360) / 489.
INSTANTIATE_TEST_SUITE_P(
    Screens, PresentationArrangeTest,
    testing::Values(ArrangeCase{"FullHd", 1920, 1080, 360, 200, 1488.0 / 489, true},
                    ArrangeCase{"FullHdWideText", 1920, 1080, 500, 200, 1348.0 / 489, true},
                    ArrangeCase{"Xga", 1024, 768, 360, 200, 496.0 / 313, false},
                    ArrangeCase{"Portrait", 1080, 1920, 360, 200, 1032.0 / 489, false},
                    ArrangeCase{"FourK", 3840, 2160, 360, 200, 2112.0 / 313, true},
                    ArrangeCase{"TooSmall", 400, 300, 360, 200, 0, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ClassroomTest, ThePresentationFollowsTheWindowAndEscapeEndsIt) {
  showActive();
  Presentation& presentation = form->Interaction().GetPresentation();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  ASSERT_TRUE(presentation.Showing());
  EXPECT_GE(presentation.CurrentLayout().factor, 1);
  EXPECT_EQ(presentation.ResultsText(),
            "a: 120, 20\u00B0\nb: 80, 60\u00B0\na+b: 188, 35\u00B0\na-b: 78, 339\u00B0\n"
            "a Scalar b = 7354.03");
  form->IntensitaA->ReplaceText("150");
  EXPECT_EQ(presentation.ResultsText().rfind("a: 150, 20\u00B0\n", 0), 0u);
  // The full-screen view becomes active some time after the key, so wait until the active window
  // is another one than the form.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return QApplication::activeWindow() != nullptr &&
           QApplication::activeWindow() != form->Widget();
  }));
  QWidget* view = QApplication::activeWindow();
  EXPECT_TRUE(view->isFullScreen());
  // The view shows the plot drawn again at the layout's factor, whole or not, in its box.
  const Presentation::Layout& layout = presentation.CurrentLayout();
  const TBitmap expected = form->Anteprima->ScaledPicture(layout.factor);
  ASSERT_EQ(layout.pictureWidth, expected.Width());
  const QImage shown = view->grab(QRect(layout.pictureLeft, layout.pictureTop, layout.pictureWidth,
                                        layout.pictureHeight))
                           .toImage();
  ASSERT_EQ(shown.size(), QSize(expected.Width(), expected.Height()));
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      // The bitmap keeps red in the lowest byte and blue in the third, while Qt's QRgb has them
      // the other way round, so the bytes are reordered before comparing.
      const std::uint32_t bgr = expected.Pixel(x, y);
      const QRgb rgb = qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                            static_cast<int>((bgr >> 16) & 0xFF));
      // Counted rather than asserted one by one, so a wrong factor gives one failure and not
      // thousands.
      differing += shown.pixel(x, y) == rgb ? 0 : 1;
    }
  EXPECT_EQ(differing, 0) << "factor " << layout.factor;
  // The text on the view is the presentation's.
  EXPECT_EQ(view->accessibleDescription().toStdString(), presentation.ResultsText());
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(presentation.Showing());
  // The plot in the window keeps its own width: the presentation draws a scaled copy.
  EXPECT_EQ(form->Anteprima->Width(), 489);
}

}  // namespace

namespace {

// The window's Fit Vectors through a small change, a tip leaving the plot, and the way back:
// a alone along the x axis (b is 0), 234 pixels of room to the right of the centre.
TEST_F(ClassroomTest, FitVectorsDoesNotFlipBackAfterATipLeft) {
  // With b at zero, a+b and a-b coincide with a, so the length of a alone decides the scale.
  setInputs("100", "0", "0", "0");
  form->Interaction().SetZoom(PlotView::Zoom::FitVectors);  // the first fit takes the largest
  const struct {
    const char* magnitude;
    PlotScale scale;
  } steps[] = {{"100", {2, 0}},  // 200 pixels: the largest that fits
               {"110", {2, 0}},  // 220: still inside
               {"125", {1, 0}},  // 250 would leave: the largest that fits
               {"110", {1, 0}},  // x2 fits again (220), but without room to spare (293)
               {"80", {2, 0}}};  // 160, and 213 a third further out: room to spare
  // The steps share one form and depend on their order: 110 is shown at x2 on the way up but at x1
  // on the way back, because the scale in use counts too. Growing again needs a third more room:
  // 220 x 4 / 3 = 293 exceeds 234, while 160 x 4 / 3 = 213 does not.
  for (const auto& step : steps) {
    form->IntensitaA->ReplaceText(step.magnitude);
    EXPECT_EQ(form->Plot().Scale(), step.scale) << step.magnitude;
  }
}

}  // namespace
