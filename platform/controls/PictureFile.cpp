#include "platform/controls/PictureFile.h"

#include <QImageWriter>
#include <QSaveFile>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/QtConvert.h"
#include "platform/rtl/Exceptions.h"

void SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path) {
  QSaveFile file(toQt(path));
  auto fail = [&](const QString& reason) {
    throw EWriteError("Cannot save the picture as \"" + path + "\": " + fromQt(reason));
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  QImageWriter writer(&file, "png");
  if (!writer.write(ToQImage(bitmap))) {
    const QString reason =
        file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
    file.cancelWriting();
    fail(reason);
  }
  if (!file.commit()) fail(file.errorString());
}
