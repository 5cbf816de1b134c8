#include "platform/controls/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/QtConvert.h"
#include "platform/rtl/Exceptions.h"

void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  auto fail = [&](const QString& reason) {
    throw EWriteError("Impossibile salvare l'immagine come \"" + path + "\": " + fromQt(reason));
  };
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!ToQImage(bitmap).save(&buffer, "PNG"))
    fail(QStringLiteral("l'immagine non si lascia codificare"));

  // Unbuffered, so that every write reports what reached the file: a buffered file device takes a
  // write that stops short (a full disk, a size limit) for a success and would commit the
  // truncated file. The loop goes on until the whole picture is written or a write fails.
  QSaveFile file(toQt(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(file.errorString());
  qint64 written = 0;
  while (written < png.size()) {
    const qint64 n = file.write(png.constData() + written, png.size() - written);
    if (n <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      fail(reason);
    }
    written += n;
  }
  if (!file.commit()) fail(file.errorString());
}
