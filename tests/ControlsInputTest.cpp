// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' additions for exploring by hand: stepping-friendly edits, text on a canvas,
// popup menus and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TClipboard.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TSaveDialog.h"
#include "platform/controls/qt/BitmapImage.h"
#include "platform/graphics/TCanvas.h"
#include "platform/rtl/Exceptions.h"
#include "tests/PixelArt.h"

namespace {

// Drives edits, popup menus, the clipboard, canvas text and the save dialog through their own
// calls and through Qt events, then checks the state they leave. EditForm gives the tests that
// need a control a form with one edit holding "7"; the popup menu and the save dialog are opened
// on that same edit. Its counter goes up with each OnChange, which lets a test tell one change
// from two or from none. Errors and modal dialogs are met by handlers or timers set up before the
// call that causes them.
class EditForm : public TForm {
 public:
  EditForm() : TForm("TEditForm") {
    Edit1 = AddControl<TEdit>(*this, "Edit1");
    Edit1->SetWidth(80);
    Edit1->SetHeight(21);
    Edit1->SetText("7");
    // Attached after the text is set, so that filling in "7" is not counted and `changes` starts
    // at 0 in each test.
    Edit1->OnChange = [this](TControl*) { ++changes; };
  }
  TEdit* Edit1 = nullptr;
  int changes = 0;
};

TEST(EditTest, SelTextIsOneUndoableChange) {
  EditForm form;
  form.Edit1->SelectAll();
  // Replaces the selected "7" in one step. Had it been a removal and an insertion, the count would
  // be 2 and a single undo might stop at an empty text.
  form.Edit1->SetSelText("8");
  EXPECT_EQ(form.Edit1->Text(), "8");
  EXPECT_EQ(form.changes, 1);
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  // Sent straight to the widget, so the form needs neither to be shown nor to have the focus.
  QCoreApplication::sendEvent(form.Edit1->Widget(), &undo);
  EXPECT_EQ(form.Edit1->Text(), "7");
  EXPECT_EQ(form.changes, 2);
}

TEST(EditTest, QuietTextRunsNoEvent) {
  EditForm form;
  // OnChange is still attached here, so the count of 0 shows that the call itself keeps the event
  // from running.
  form.Edit1->SetTextQuietly("9");
  EXPECT_EQ(form.Edit1->Text(), "9");
  EXPECT_EQ(form.changes, 0);
}

TEST(EditTest, KeysReachTheHandlerWhichMayUseThem) {
  EditForm form;
  std::vector<std::uint16_t> seen;
  form.Edit1->OnKeyDown = [&](TControl*, std::uint16_t& key, TShiftState) {
    seen.push_back(key);
    // The key comes by reference, and setting it to 0 tells the edit that the handler has used it.
    if (key == VK_UP) key = 0;
  };
  for (int key : {Qt::Key_Up, Qt::Key_PageDown, Qt::Key_A}) {
    // A line edit inserts the event's text, not its key code, so only the A carries one. The "a"
    // lands after the "7" because the keys before it left the caret at the end.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_A ? "a" : "");
    QCoreApplication::sendEvent(form.Edit1->Widget(), &event);
  }
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{VK_UP, VK_NEXT}));  // letters are typed, not seen
  EXPECT_EQ(form.Edit1->Text(), "7a");
}

TEST(EditTest, ColourTintsTheBackgroundAndClWindowRestoresIt) {
  EditForm form;
  const QPalette original = form.Edit1->Widget()->palette();
  form.Edit1->SetColor(0x00FF00);
  EXPECT_EQ(form.Edit1->Widget()->palette().color(QPalette::Base), QColor(0, 0xFF, 0));
  // The whole palette is compared with the copy taken before, so clWindow must undo the tint and
  // not merely set another background colour.
  form.Edit1->SetColor(clWindow);
  EXPECT_EQ(form.Edit1->Widget()->palette(), original);
}

TEST(PopupMenuTest, RadioItemsAreExclusiveAndHandlerErrorsReachTheApplication) {
  EditForm form;
  TPopupMenu menu(*form.Edit1);
  std::vector<std::string> clicked;
  TMenuItem& one = menu.AddRadio(1, "One", "Ctrl+1", [&](TControl*) { clicked.push_back("one"); });
  TMenuItem& two = menu.AddRadio(1, "Two & more", "", [&](TControl*) { clicked.push_back("two"); });
  menu.Add("Fail", "", [](TControl*) { throw EWriteError("Cannot do it: Disk full"); });
  // Checking an item by code runs no handler: `clicked` holds only "two" at the end.
  one.SetChecked(true);
  two.Click();
  EXPECT_FALSE(one.Checked());
  EXPECT_TRUE(two.Checked());
  EXPECT_EQ(two.Caption(), "Two & more");
  EXPECT_EQ(one.ShortCut(), "Ctrl+1");
  EXPECT_EQ(menu.Find("Two & more"), &two);
  std::vector<std::string> messages;
  {
    ScopedExceptionHandler collect(
        [&](const std::exception_ptr& error) { messages.push_back(ExceptionMessage(error)); });
    // The exception does not leave Click. It goes to the handler in scope, and its message gains a
    // closing full stop on the way.
    menu.Find("Fail")->Click();
  }
  EXPECT_EQ(clicked, std::vector<std::string>{"two"});
  EXPECT_EQ(messages, std::vector<std::string>{"Cannot do it: Disk full."});
}

TEST(ClipboardTest, TextGoesThereAndBack) {
  // The tab, the line break and the letter outside ASCII must come back unchanged.
  Clipboard().SetAsText("a\t1\n\u00E0");
  EXPECT_EQ(Clipboard().AsText(), "a\t1\n\u00E0");
}

TEST(CanvasTextTest, InksTheMaskInTheFontColourOverAnOptionalCell) {
  TBitmap bitmap(6, 4);
  TCanvas canvas(bitmap);
  // Without a TextRasterizer the canvas has no way to turn text into ink, and TextOut throws.
  EXPECT_THROW(canvas.TextOut(0, 0, "x"), std::logic_error);
  // A fixed mask three wide and two high, stored row by row with 1 for ink, makes the expected
  // pixels independent of any font.
  canvas.TextRasterizer = [](const std::string&) {
    return TTextMask{3,
                     2,
                     {1, 0, 1,  //
                      0, 1, 0}};
  };
  canvas.Font.Color = clBlack;
  // A clear brush leaves the cells without ink alone. Drawn at (1, 1), the ink falls on (1, 1),
  // (3, 1) and (2, 2).
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(1, 1, "x");
  EXPECT_PIXELS(bitmap, 0x000000u, {"......", ".#.#..", "..#...", "......"});
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = clRed;
  // The solid brush now paints the cells without ink. The mask covers columns 4 to 6 and the
  // bitmap ends at 5, so red remains at (5, 2) and (4, 3).
  canvas.TextOut(4, 2, "x");  // clipped at the right edge
  EXPECT_PIXELS(bitmap, 0x0000FFu, {"......", "......", ".....#", "....#."});
  EXPECT_EQ(canvas.TextExtent("x"), (TRect{0, 0, 3, 2}));
}

TEST(CanvasTextTest, RasterizedTextIsCrispInk) {
  const TTextMask mask = RasterizeText(QFont(QStringLiteral("Liberation Sans"), 12), "a+b");
  ASSERT_GT(mask.Width, 10);
  ASSERT_GT(mask.Height, 10);
  std::size_t ink = 0;
  for (std::uint8_t cell : mask.Ink) {
    EXPECT_LE(cell, 1);
    // Each cell is 0 or 1, so the sum is the number of inked cells. The two limits below rule out
    // an empty mask and a mostly filled one.
    ink += cell;
  }
  EXPECT_GT(ink, 20u);
  EXPECT_LT(ink, mask.Ink.size() / 2);
}

// The save dialog starts in the folder of the last file chosen in this session, and leaves no
// settings behind (Qt's own dialog keeps its state in ~/.config/QtProject.conf).
TEST(SaveDialogTest, RemembersTheFolderForTheSessionOnlyAndWritesNoSettings) {
  const QString settings = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
  auto settingsText = [&settings] {
    QFile file(settings);
    // A missing file gets a text of its own, so that even the creation of an empty one counts as a
    // difference.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
  };
  const QByteArray before = settingsText();
  QTemporaryDir folder;
  EditForm form;
  QString startedIn;
  // Answers the dialog once it is up: notes its folder and chooses `path`.
  auto answer = [&startedIn](const QString& path) {
    // Queued before Execute is called and run by the event loop that turns while the dialog is
    // open. `path` is copied because the lambda outlives this call.
    QTimer::singleShot(0, [&startedIn, path] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      startedIn = dialog->directory().absolutePath();
      dialog->selectFile(path);
      // accept is protected in QFileDialog but public in QDialog, and being virtual it still runs
      // the file dialog's version.
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Save button
    });
  };
  TSaveDialog first;
  first.FileName = "plot.png";
  first.DefaultExt = "png";
  // Chosen without an extension, so the "png" of DefaultExt must be added to give "first.png".
  answer(folder.filePath("first"));
  ASSERT_TRUE(first.Execute(*form.Edit1));
  EXPECT_EQ(first.FileName, folder.filePath("first.png").toStdString());

  // A new object with a bare file name, so the folder it starts in can only come from what the
  // session remembers, not from `first`.
  TSaveDialog second;
  second.FileName = "plot.png";
  answer(folder.filePath("second.png"));
  ASSERT_TRUE(second.Execute(*form.Edit1));
  EXPECT_EQ(startedIn.toStdString(), QDir(folder.path()).absolutePath().toStdString());
  EXPECT_EQ(settingsText(), before) << settings.toStdString();
}

}  // namespace
