// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Every text the window shows or speaks beyond its own captions and results, in one place and
// in the window's language, Italian: the plot's menu, the save dialog, the marks on unreadable
// inputs, what a screen reader is told, the presentation. (The captions, results and error
// messages of the window itself are written where they are computed.)
namespace Texts {

// The plot's menu.
inline constexpr const char* kActualSize = "Dimensioni reali";
inline constexpr const char* kFitVectors = "Adatta ai vettori";
inline constexpr const char* kLabelArrows = "Nomi sulle frecce";
inline constexpr const char* kCopyPicture = "Copia immagine";
inline constexpr const char* kSavePictureAs = "Salva immagine con nome\u2026";
inline constexpr const char* kCopyResults = "Copia risultati";
inline constexpr const char* kPresentation = "Presentazione";

// The save dialog.
inline constexpr const char* kSaveDialogTitle = "Salva immagine con nome";
inline constexpr const char* kSaveDialogFileName = "zarvento-grafico.png";
inline constexpr const char* kSaveDialogFilter = "Immagini PNG (*.png)";
inline constexpr const char* kSaveDialogLookIn = "Cerca in:";
inline constexpr const char* kSaveDialogFileNameLabel = "Nome del file:";
inline constexpr const char* kSaveDialogFileType = "Tipo di file:";
inline constexpr const char* kSaveDialogSave = "Salva";
inline constexpr const char* kSaveDialogCancel = "Annulla";

// Spoken confirmations.
inline constexpr const char* kPictureCopied = "Immagine copiata negli appunti";
inline constexpr const char* kResultsCopied = "Risultati copiati negli appunti";
std::string PictureSaved(const std::string& path);
// The error a picture that cannot be saved gives, with the reason.
std::string CannotSavePicture(const std::string& path, const std::string& reason);

// The reason a marked input gives: empty, or not a whole number.
inline constexpr const char* kEmptyInput = "Vuoto: scrivi un numero intero.";
std::string NotAnInteger(const std::string& text);

// The plot for screen readers.
inline constexpr const char* kPlotHelp =
    " porta qui il fuoco da ogni punto della finestra; Tab torna ai campi.";
// The colour words of the arrows a, b, a + b, a - b (and of their swatches).
inline constexpr const char* kColourWords[] = {"verde", "blu", "rosso", "bianco"};
inline constexpr const char* kMagnitude = "intensità ";
inline constexpr const char* kAngle = "angolo ";
inline constexpr const char* kStopped = "Calcolo interrotto: ";
inline constexpr const char* kHasEmptyField = " ha un campo vuoto";
inline constexpr const char* kNotValid = " non è un numero intero valido";
inline constexpr const char* kPlotIs = "; il grafico ";
inline constexpr const char* kPlotUnchanged = "non è cambiato";
inline constexpr const char* kPlotAxesOnly = "mostra solo gli assi";
inline constexpr const char* kPlotAxesAndA = "mostra gli assi e il vettore a";
inline constexpr const char* kPreviousResults = ". Risultati del calcolo precedente: ";

// What changed, spoken once typing pauses: "a+b: 218, 33 gradi; prodotto scalare 9253,82".
inline constexpr const char* kSumName = "a+b: ";
inline constexpr const char* kDifferenceName = "a-b: ";
inline constexpr const char* kDegrees = " gradi";
inline constexpr const char* kScalarProduct = "prodotto scalare ";

}  // namespace Texts
