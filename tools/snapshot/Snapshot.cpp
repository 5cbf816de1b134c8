#include "tools/snapshot/Snapshot.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/EventBoundary.h"
#include "platform/controls/QtConvert.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "tools/snapshot/Files.h"
#include "tools/snapshot/ToolError.h"
#include "window/TForm1.h"

namespace {

// Collects the messages the error box would have shown, for as long as it exists.
class ErrorCapture {
 public:
  explicit ErrorCapture(std::vector<std::string>& errors)
      : m_handler([&errors](const std::exception_ptr& error) {
          errors.push_back(ExceptionMessage(error));
        }) {}

 private:
  ScopedExceptionHandler m_handler;
};

// A picture of 32-bit pixels with a colour table, when it has at most 256 colours, as the plot
// and the window always have; nothing otherwise. PNG then stores one byte a pixel, which it
// writes several times faster than three, and the colours stay exact. `row(y)` gives the pixels
// of row y, `toRgb` turns one into Qt's colour.
template <class Row, class ToRgb>
std::optional<QImage> withColourTable(int width, int height, Row row, ToRgb toRgb) {
  QImage indexed(width, height, QImage::Format_Indexed8);
  std::vector<std::uint32_t> colours;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = row(y);
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // Runs of one colour are the rule: look the colour up only where it changes.
      if (x > 0 && in[x] == in[x - 1]) {
        out[x] = out[x - 1];
        continue;
      }
      auto found = std::find(colours.begin(), colours.end(), in[x]);
      if (found == colours.end()) {
        if (colours.size() == 256) return std::nullopt;
        found = colours.insert(colours.end(), in[x]);
      }
      out[x] = static_cast<uchar>(found - colours.begin());
    }
  }
  QList<QRgb> table;
  for (const std::uint32_t colour : colours) table.push_back(toRgb(colour));
  indexed.setColorTable(table);
  return indexed;
}

QImage plotPicture(const TBitmap& bitmap) {
  const auto rgb = [](std::uint32_t bgr) { return toQtColor(bgr).rgb(); };
  const auto row = [&bitmap](int y) { return bitmap.ScanLine(y); };
  if (auto indexed = withColourTable(bitmap.Width(), bitmap.Height(), row, rgb)) return *indexed;
  return ToQImage(bitmap);
}

QImage windowPicture(QWidget& widget) {
  QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto row = [&shown](int y) {
    return reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y));
  };
  const auto rgb = [](std::uint32_t colour) -> QRgb { return colour; };
  if (auto indexed = withColourTable(shown.width(), shown.height(), row, rgb)) return *indexed;
  return shown;
}

void savePng(const QImage& picture, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setCompression(20);  // on Qt's scale of 0 to 100: zlib's level 1, the fastest that packs
  if (!writer.write(picture))
    throw ToolError(ToolError::kFailed,
                    "cannot write " + path + ": " + writer.errorString().toStdString());
  WriteFileWhole(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

// Sets a control's text back without running any of its events.
void restoreText(TControl& control, const std::string& text) {
  if (auto* edit = dynamic_cast<TEdit*>(&control)) {
    edit->SetTextQuietly(text);
  } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
    label->SetCaption(text);
  } else {
    throw std::logic_error("zarvento-snapshot: no way to restore the text of " + control.Name());
  }
}

}  // namespace

void CheckInputsFit(const SnapshotInputs& inputs, const std::string& where) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string& text = inputs[i];
    if (QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size() >
        TEdit::kCapacity)
      throw ToolError(ToolError::kBadUse, where + kInputNames[i] +
                                              " is longer than an edit holds (" +
                                              std::to_string(TEdit::kCapacity) + " UTF-16 units)");
  }
}

SnapshotWindow::SnapshotWindow(bool pixels) : m_form(std::make_unique<TForm1>()) {
  {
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
    image->Canvas().DiscardPixels = !pixels;
  }
  m_freshVectors = {*m_form->VettoreA, *m_form->VettoreB, *m_form->VettoreS, *m_form->VettoreD};
}

SnapshotWindow::~SnapshotWindow() = default;

void SnapshotWindow::restoreFreshState() {
  for (const auto& [control, text] : m_freshTexts)
    if (control->GetText() != text) restoreText(*control, text);
  for (const FreshImage& fresh : m_freshImages) {
    TCanvas& canvas = fresh.image->Canvas();
    canvas.Draw(0, 0, fresh.bitmap);
    canvas.Pen = fresh.pen;
    canvas.Brush = fresh.brush;
    canvas.MoveTo(fresh.penX, fresh.penY);
  }
  if (m_shown) {
    // An edit keeps the scroll position of its text from its last painting, where a fresh one
    // has never been painted. Painting the edits once with their fresh texts, which fit, scrolls
    // them back to the start.
    for (const auto& [control, text] : m_freshTexts) {
      if (dynamic_cast<TEdit*>(control) == nullptr) continue;
      QImage scratch(control->Width(), control->Height(), QImage::Format_RGB32);
      control->Widget()->render(&scratch);
    }
    m_shown = false;
  }
  *m_form->VettoreA = m_freshVectors[0];
  *m_form->VettoreB = m_freshVectors[1];
  *m_form->VettoreS = m_freshVectors[2];
  *m_form->VettoreD = m_freshVectors[3];
}

std::string SnapshotWindow::Take(const SnapshotInputs& inputs, const SnapshotPictures& pictures) {
  restoreFreshState();
  std::vector<std::string> errors = m_creationErrors;
  {
    ErrorCapture capture(errors);
    const std::array<TEdit*, 4> edits = m_form->Inputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) edits[i]->ReplaceText(inputs[i]);
  }
  if (pictures.plot) savePng(plotPicture(*m_form->Anteprima->Bitmap()), *pictures.plot);
  if (pictures.window) {
    savePng(windowPicture(*m_form->Widget()), *pictures.window);
    m_shown = true;
  }
  return json(errors);
}

std::string SnapshotWindow::json(const std::vector<std::string>& errors) const {
  std::string json = "{\"controls\": {";
  bool first = true;
  for (const auto& control : m_form->Components()) {
    if (!control->HasText()) continue;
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
