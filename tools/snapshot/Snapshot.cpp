// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snapshot/Snapshot.h"

#include <stdexcept>

#include "platform/controls/EventBoundary.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "tools/snapshot/SnapshotPictures.h"
#include "tools/snapshot/ToolError.h"
#include "window/TForm1.h"

namespace {

// Collects the messages the error box would have shown, for as long as it exists.
class ErrorCapture {
 public:
  // The handler keeps a reference to the caller's vector, so that vector must outlive this object.
  explicit ErrorCapture(std::vector<std::string>& errors)
      : m_handler([&errors](const std::exception_ptr& error) {
          errors.push_back(ExceptionMessage(error));
        }) {}

 private:
  ScopedExceptionHandler m_handler;
};

// Sets a control's text back without running any of its events.
void restoreText(TControl& control, const std::string& text) {
  if (auto* edit = dynamic_cast<TEdit*>(&control)) {
    edit->SetTextQuietly(text);
  } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
    label->SetCaption(text);
  } else {
    // Reached by a control that has text but is neither an edit nor a label: throwing stops the
    // run instead of letting one case's text leak into the next.
    throw std::logic_error("zarvento-snapshot: no way to restore the text of " + control.Name());
  }
}

}  // namespace

void CheckInputsFit(const SnapshotInputs& inputs, const std::string& where) {
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (!TEdit::Fits(inputs[i]))
      throw ToolError(ToolError::kBadUse, where + kInputNames[i] +
                                              " is longer than an edit holds (" +
                                              std::to_string(TEdit::kCapacity) + " UTF-16 units)");
}

SnapshotWindow::SnapshotWindow(bool pixels) : m_form(std::make_unique<TForm1>()) {
  {
    // The capture ends with this block, before the fresh state is recorded. Errors raised while
    // the form is created go to m_creationErrors, which Take repeats in each result.
    ErrorCapture capture(m_creationErrors);
    m_form->DoCreate();
  }
  for (const auto& control : m_form->Components()) {
    if (control->HasText()) m_freshTexts.emplace_back(control.get(), control->GetText());
    auto* image = dynamic_cast<TImage*>(control.get());
    if (image == nullptr || image->Bitmap() == nullptr) continue;
    const TCanvas& canvas = image->Canvas();
    m_freshImages.push_back(
        {image, *image->Bitmap(), canvas.Pen, canvas.Brush, canvas.PenX(), canvas.PenY()});
    // Set only after the fresh bitmap, pen, brush and pen position are copied, so the recorded
    // picture is the one DoCreate left.
    image->Canvas().DiscardPixels = !pixels;
  }
  // restoreFreshState reads these back by index, so the order A, B, S, D must match there.
  m_freshVectors = {*m_form->VettoreA, *m_form->VettoreB, *m_form->VettoreS, *m_form->VettoreD};
}

SnapshotWindow::~SnapshotWindow() = default;

void SnapshotWindow::restoreFreshState() {
  for (const auto& [control, text] : m_freshTexts)
    if (control->GetText() != text) restoreText(*control, text);
  for (const FreshImage& fresh : m_freshImages) {
    TCanvas& canvas = fresh.image->Canvas();
    // The fresh bitmap goes back first; pen, brush and pen position follow, so they end as
    // recorded whatever the drawing does to them.
    canvas.Draw(0, 0, fresh.bitmap);
    canvas.Pen = fresh.pen;
    canvas.Brush = fresh.brush;
    canvas.MoveTo(fresh.penX, fresh.penY);
  }
  if (m_shown) {
    // An edit keeps the scroll position of its text from its last painting, where a fresh one
    // has never been painted. Painting the edits once with their fresh texts, which fit, scrolls
    // them back to the start.
    for (const auto& [control, text] : m_freshTexts)
      if (auto* edit = dynamic_cast<TEdit*>(control)) ScrollToStart(*edit);
    m_shown = false;
  }
  *m_form->VettoreA = m_freshVectors[0];
  *m_form->VettoreB = m_freshVectors[1];
  *m_form->VettoreS = m_freshVectors[2];
  *m_form->VettoreD = m_freshVectors[3];
}

std::string SnapshotWindow::Take(const SnapshotInputs& inputs, const SnapshotPictures& pictures) {
  restoreFreshState();
  // Each case starts from a copy of the creation errors, as a window built for it alone would show
  // them first.
  std::vector<std::string> errors = m_creationErrors;
  {
    ErrorCapture capture(errors);
    const std::array<TEdit*, 4> edits = m_form->Inputs();
    // Each replacement runs the change event while the later edits still hold their fresh texts,
    // so one case can add several errors, in typing order.
    for (std::size_t i = 0; i < inputs.size(); ++i) edits[i]->ReplaceText(inputs[i]);
  }
  if (pictures.plot) SavePlotPicture(*m_form->Anteprima->Bitmap(), *pictures.plot);
  if (pictures.window) {
    SaveWindowPicture(*m_form, *pictures.window);
    m_shown = true;
  }
  return json(errors);
}

std::string SnapshotWindow::json(const std::vector<std::string>& errors) const {
  std::string json = "{\"controls\": {";
  bool first = true;
  for (const auto& control : m_form->Components()) {
    if (!control->HasText()) continue;
    // Controls without text are skipped, so the comma depends on whether an entry was written, not
    // on the position in the list.
    json += first ? "" : ", ";
    json += JsonString(control->Name()) + ": " + JsonString(control->GetText());
    first = false;
  }
  json += "}, \"errors\": [";
  for (std::size_t i = 0; i < errors.size(); ++i)
    json += (i > 0 ? ", " : "") + JsonString(errors[i]);
  return json + "]}";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
    // below 0x20; as unsigned they are kept unchanged.
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[byte >> 4];
          out += hex[byte & 0xF];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}
