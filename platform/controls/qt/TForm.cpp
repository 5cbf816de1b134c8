// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TForm.h"

#include <QAccessible>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/controls/qt/Accessibility.h"
#include "platform/controls/qt/Fonts.h"
#include "platform/controls/qt/QtConvert.h"

namespace {

// The largest a form may be: more than any screen shows (8K is 7680 x 4320), and bounded, as the
// window's picture in memory and each repaint grow with its area (a window system may ask for
// 32767 x 32767, 4 GB).
constexpr QSize kLargestForm(7680, 4320);

}  // namespace

// The form's top-level Qt window; reports resizes to its form.
class FormWidget : public QWidget {
 public:
  std::function<void()> onResize;
  // Hidden notifications inside a hidden status bar, made on first use and taken in turn, so
  // that a screen reader still reading one finds its own text, not the next announcement's.
  std::array<QWidget*, 4> announcements{};
  std::size_t lastAnnouncement = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    // Without a window manager nothing stops a window system from making the window larger than
    // its largest size: it goes back to that before anything is painted at the size asked for.
    const QSize largest = event->size().boundedTo(maximumSize());
    if (largest != event->size()) {
      resize(largest);
      return;
    }
    QWidget::resizeEvent(event);
    if (onResize) onResize();
  }
};

TForm::TForm(std::string className) : TForm(std::move(className), std::make_unique<FormWidget>()) {}

TForm::TForm(std::string className, std::unique_ptr<FormWidget> widget)
    : TControl(nullptr, widget.get()),
      m_className(std::move(className)),
      m_nativeForm(std::move(widget)) {
  m_nativeForm->setAutoFillBackground(true);
  m_nativeForm->setMaximumSize(kLargestForm);
  m_nativeForm->onResize = [this] { resized(); };
  SetColor(m_color);
}

TForm::~TForm() {
  m_nativeForm->onResize = nullptr;
  m_components.clear();  // controls first, while their widgets still exist
  m_nativeForm.reset();
}

std::string TForm::Caption() const {
  return fromQt(
      m_nativeForm->windowTitle().replace(QStringLiteral("[*][*]"), QStringLiteral("[*]")));
}

void TForm::SetCaption(const std::string& caption) {
  // "[*]" would be taken as the window-modified marker; doubled, Qt shows it as written.
  m_nativeForm->setWindowTitle(
      toQt(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TForm::SetClientSize(int width, int height) {
  m_nativeForm->resize(width, height);
}

void TForm::SetColor(TColor color) {
  m_color = color;
  QPalette palette = m_nativeForm->palette();
  palette.setColor(QPalette::Window, toQtColor(ColorToRGB(color)));
  m_nativeForm->setPalette(palette);
}

void TForm::SetFont(const std::string& name, int height) {
  m_nativeForm->setFont(ResolveFont(toQt(name), height));
}

void TForm::SetFontName(const std::string& name) {
  const int pixels = m_nativeForm->font().pixelSize();
  SetFont(name, pixels > 0 ? -pixels : -11);
}

void TForm::SetFontHeight(int height) {
  SetFont(fromQt(m_nativeForm->font().family()), height);
}

void TForm::Show() {
  // A size asked for on the command line (-geometry), which Qt applies as the window first
  // shows, may be more than the screen can show, and a window of tens of thousands of pixels a
  // side costs gigabytes to paint: for that moment the window's largest size is the screen's
  // free area. Afterwards the window may grow again, up to its largest size.
  const QSize largest = m_nativeForm->maximumSize();
  if (const QScreen* screen = m_nativeForm->screen())
    m_nativeForm->setMaximumSize(largest.boundedTo(screen->availableGeometry().size()));
  m_nativeForm->show();
  m_nativeForm->setMaximumSize(largest);
}

void TForm::AddShortcut(const std::string& keys, TNotifyEvent handler) {
  const QKeySequence sequence = QKeySequence::fromString(toQt(keys), QKeySequence::PortableText);
  if (sequence.isEmpty()) throw std::invalid_argument("not a key sequence: " + keys);
  auto* shortcut = new QShortcut(sequence, m_nativeForm.get());
  QObject::connect(shortcut, &QShortcut::activated, shortcut,
                   [this, handler = std::move(handler)] { fire(handler); });
}

// A status bar's notification is what a screen reader speaks by itself, without its role's name,
// when it is shown. They all stay hidden: announcing reports a notification as shown again
// without showing anything. The screen reader asks for the notification's name only when it
// handles the event, so the next announcement goes to the next notification.
void TForm::Announce(const std::string& text) {
  if (m_nativeForm->announcements.front() == nullptr) {
    auto* statusBar = new QWidget(m_nativeForm.get());
    statusBar->setProperty(kAccessibleRoleProperty, QStringLiteral("statusBar"));
    statusBar->hide();
    for (QWidget*& notification : m_nativeForm->announcements) {
      notification = new QWidget(statusBar);
      notification->setProperty(kAccessibleRoleProperty, QStringLiteral("notification"));
    }
    m_nativeForm->lastAnnouncement = m_nativeForm->announcements.size() - 1;
  }
  m_nativeForm->lastAnnouncement =
      (m_nativeForm->lastAnnouncement + 1) % m_nativeForm->announcements.size();
  QWidget* notification = m_nativeForm->announcements[m_nativeForm->lastAnnouncement];
  notification->setAccessibleName(toQt(text));
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

std::string TForm::LastAnnouncement() const {
  const QWidget* notification = m_nativeForm->announcements[m_nativeForm->lastAnnouncement];
  return notification == nullptr ? std::string() : fromQt(notification->accessibleName());
}

void TForm::ApplyTabOrder() {
  const std::vector<TControl*> order = TabOrderList();
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}
