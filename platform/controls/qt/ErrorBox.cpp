// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/qt/ErrorBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <QWindow>

#include <algorithm>

#include "platform/controls/qt/QtConvert.h"

namespace {

// Qt's message box sizes itself on showing and on every layout request, as wide as the screen at
// most, but its label wraps only between words: one long run of digits goes off the box's edge.
// After each of Qt's sizings this box checks whether its contents fit the screen; if they do
// not, it lets the label break its text anywhere a word is too long for a line and takes the
// screen's width less the window frame, and the height the wrapped text needs.
class ErrorBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) fitScreen();
    return handled;
  }

  // The label draws its text through a text document whose wrap mode it resets to "between
  // words" whenever it lays the text out anew (after any resize), so the mode is set again
  // just before each paint.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_label && event->type() == QEvent::Paint) breakAnywhere();
    return QMessageBox::eventFilter(watched, event);
  }

 private:
  void breakAnywhere() {
    m_label->heightForWidth(m_label->width());  // lets the label finish its own layout first
    for (QTextDocument* document : m_label->findChildren<QTextDocument*>()) {
      QTextOption option = document->defaultTextOption();
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      document->setDefaultTextOption(option);
    }
  }

  void fitScreen() {
    if (m_label == nullptr) m_label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (m_label == nullptr || !isVisible()) return;
    QMargins frame;
    if (const QWindow* window = windowHandle()) frame = window->frameMargins();
    const QRect available = screen()->availableGeometry();
    const int widest = available.width() - frame.left() - frame.right();
    layout()->activate();
    if (layout()->totalMinimumSize().width() <= widest && width() <= widest) return;

    if (!m_filtering) {
      m_label->installEventFilter(this);
      m_filtering = true;
    }
    breakAnywhere();
    layout()->invalidate();
    const int frameHeight = frame.top() + frame.bottom();
    const int height =
        std::min(layout()->totalHeightForWidth(widest), available.height() - frameHeight);
    setFixedSize(widest, height);
    // The position is the frame's.
    move(available.left(),
         std::clamp(y(), available.top(), available.bottom() + 1 - height - frameHeight));
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  }

  QLabel* m_label = nullptr;
  bool m_filtering = false;
};

}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& title, const std::string& message,
                                          QWidget* parent) {
  auto box = std::make_unique<ErrorBox>(QMessageBox::Critical, toQt(title), toQt(message),
                                        QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  return box;
}
