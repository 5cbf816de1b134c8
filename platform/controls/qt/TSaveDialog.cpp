// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TSaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>

#include "platform/controls/TControl.h"
#include "platform/controls/qt/QtConvert.h"

namespace {

// The folder of the last file chosen, remembered until the program ends: it keeps no settings.
QString& lastFolder() {
  static QString folder;
  return folder;
}

QString startFolder() {
  for (const QString& folder :
       {lastFolder(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)})
    if (!folder.isEmpty() && QDir(folder).exists()) return folder;
  return QDir::homePath();
}

}  // namespace

bool TSaveDialog::Execute(TControl& owner) {
  QString suggested = toQt(FileName);
  if (QFileInfo(suggested).isRelative()) suggested = QDir(startFolder()).filePath(suggested);
  bool accepted = false;
  {
    // Qt's file dialog keeps its state (recent folders, its view) in the user's settings
    // (~/.config/QtProject.conf). Pointed at an empty folder that goes away afterwards, it starts
    // fresh and leaves nothing behind.
    const QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       scratch.isValid() ? scratch.path() : QStringLiteral("/nonexistent"));
    {
      QFileDialog dialog(owner.Widget()->window(), toQt(Title));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(toQt(Filter));
      dialog.setDefaultSuffix(toQt(DefaultExt));  // before the overwrite question is asked
      // The dialog's own words in the window's language (Qt's translations are not installed).
      const std::pair<QFileDialog::DialogLabel, const std::string*> words[] = {
          {QFileDialog::LookIn, &LookInLabel},
          {QFileDialog::FileName, &FileNameLabel},
          {QFileDialog::FileType, &FileTypeLabel},
          {QFileDialog::Accept, &SaveLabel},
          {QFileDialog::Reject, &CancelLabel}};
      for (const auto& [label, text] : words)
        if (!text->empty()) dialog.setLabelText(label, toQt(*text));
      dialog.selectFile(suggested);
      accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
      if (accepted) FileName = fromQt(dialog.selectedFiles().front());
    }  // the dialog writes its state as it closes
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
  if (accepted) lastFolder() = QFileInfo(toQt(FileName)).absolutePath();
  return accepted;
}
