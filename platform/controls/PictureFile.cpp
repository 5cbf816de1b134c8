// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/controls/WholeFile.h"
#include "platform/controls/qt/BitmapImage.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The bitmap with a colour table, in the order the colours first appear; nothing when it has
// more than 256 colours.
std::optional<QImage> withColourTable(const TBitmap& bitmap) {
  QImage indexed(bitmap.Width(), bitmap.Height(), QImage::Format_Indexed8);
  std::vector<std::uint32_t> colours;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* in = bitmap.ScanLine(y);
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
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
  for (const std::uint32_t colour : colours) table.push_back(toQtColor(colour).rgb());
  indexed.setColorTable(table);
  return indexed;
}

}  // namespace

std::string EncodePng(const TBitmap& bitmap) {
  std::optional<QImage> indexed = withColourTable(bitmap);
  const QImage picture = indexed ? *indexed : ToQImage(bitmap);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setCompression(20);  // on Qt's scale of 0 to 100: zlib's level 1, the fastest that packs
  if (!writer.write(picture))
    throw EWriteError("the picture cannot be encoded: " + fromQt(writer.errorString()));
  return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  WriteFileWhole(path, EncodePng(bitmap));
}
