/*
 * Completes the suggested name in FileName to a path, runs a modal Qt file dialog over the owner's
 * window and writes the chosen path back. Text crosses between the program's strings and Qt's
 * through toQt and fromQt. Only acceptance assigns FileName, so after a cancel it still holds what
 * the caller put there.
 */
#include "platform/controls/TSaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/controls/QtConvert.h"
#include "platform/controls/TControl.h"

bool TSaveDialog::Execute(TControl& owner) {
  QString suggested = toQt(FileName);
  if (QFileInfo(suggested).isRelative()) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Qt can name a pictures folder that does not exist on disk, so its presence is checked too.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    suggested = QDir(folder).filePath(suggested);
  }
  QFileDialog dialog(owner.Widget()->window(), toQt(Title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(toQt(Filter));
  dialog.setDefaultSuffix(toQt(DefaultExt));  // before the overwrite question is asked
  // The dialog's own words in the window's language (Qt's translations are not installed).
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome del file:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo di file:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Salva"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
  dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = fromQt(dialog.selectedFiles().front());
  return true;
}
