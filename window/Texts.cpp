// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Texts.h"

namespace Texts {

std::string PictureSaved(const std::string& path) {
  return "Immagine salvata in " + path;
}

std::string CannotSavePicture(const std::string& path, const std::string& reason) {
  return "Impossibile salvare l'immagine come \"" + path + "\": " + reason;
}

std::string NotAnInteger(const std::string& text) {
  return "'" + text + "' non è un numero intero valido.";
}

}  // namespace Texts
