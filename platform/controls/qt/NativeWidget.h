#pragma once

// The desktop backend shows every control with a Qt widget.
class QWidget;
using NativeWidget = QWidget;
