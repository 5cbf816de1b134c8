// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A widget carrying this property (any value) is presented to assistive technology as a
// graphic: a picture with a name and a description, not an empty filler.
inline constexpr const char* kAccessibleGraphicProperty = "zarventoAccessibleGraphic";

// A hidden widget carrying this property is presented as a status bar ("statusBar") or as a
// notification in one ("notification"): screen readers speak a notification's name when it is
// shown, whatever has the focus. The form announces through such a pair (TForm::Announce).
inline constexpr const char* kAccessibleRoleProperty = "zarventoAccessibleRole";

// Installs the controls' own accessible interfaces in Qt's accessibility factory: the text of
// every line edit (answered by us, whole and at once, for every boundary type and offset) and
// pictures as graphics. Qt consults the factory only once the QApplication exists.
void InstallAccessibility();
