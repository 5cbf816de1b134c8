// The parts of the snapshot tool that need Qt: the pictures as PNG files, and an input's length
// as the edit counts it.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/QtConvert.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TForm.h"
#include "tools/snapshot/Files.h"
#include "tools/snapshot/Snapshot.h"
#include "tools/snapshot/SnapshotPictures.h"
#include "tools/snapshot/ToolError.h"

namespace {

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

}  // namespace

void SavePlotPicture(const TBitmap& plot, const std::string& path) {
  savePng(plotPicture(plot), path);
}

void SaveWindowPicture(TForm& form, const std::string& path) {
  savePng(windowPicture(*form.Widget()), path);
}

void ScrollToStart(TEdit& edit) {
  QImage scratch(edit.Width(), edit.Height(), QImage::Format_RGB32);
  edit.Widget()->render(&scratch);
}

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
