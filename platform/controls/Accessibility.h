#pragma once

// A widget carrying this property (any value) is presented to assistive technology as a
// graphic: a picture with a name and a description, not an empty filler.
inline constexpr const char* kAccessibleGraphicProperty = "zarventoAccessibleGraphic";

// Installs the controls' own accessible interfaces in Qt's accessibility factory: the text of
// every line edit (answered by us, whole and at once, for every boundary type and offset) and
// pictures as graphics. Qt consults the factory only once the QApplication exists.
void InstallAccessibility();
