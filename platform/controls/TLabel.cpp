#include "platform/controls/TLabel.h"

#include <QEvent>
#include <QLabel>

#include "platform/controls/QtConvert.h"

namespace {

// A QLabel that keeps itself as wide as its text and as high as the font's line.
class AutoSizeLabel : public QLabel {
 public:
  explicit AutoSizeLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);  // opaque, in the parent's colour (the inherited palette)
    setBackgroundRole(QPalette::Window);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setIndent(0);
  }

  void fitText() {
    const QFontMetrics metrics = fontMetrics();
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    resize(metrics.horizontalAdvance(measured), metrics.height());
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitText();
  }
};

}  // namespace

TLabel::TLabel(TControl* parent)
    : TControl(parent, new AutoSizeLabel(parent->QtWidget())),
      m_qtLabel(static_cast<QLabel*>(QtWidget())) {
  static_cast<AutoSizeLabel*>(m_qtLabel)->fitText();
}

std::string TLabel::Caption() const {
  return fromQt(m_qtLabel->text());
}

void TLabel::SetCaption(const std::string& caption) {
  const QString text = toQt(caption);
  // The same text again changes nothing: not the label, its accessible name or its size.
  if (text == m_qtLabel->text()) return;
  m_qtLabel->setText(text);
  m_qtLabel->setAccessibleName(m_qtLabel->text());
  static_cast<AutoSizeLabel*>(m_qtLabel)->fitText();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  static_cast<AutoSizeLabel*>(m_qtLabel)->fitText();
}

bool TLabel::SetProperty(const std::string& name, const LayoutValue& value) {
  if (name == "Caption") {
    SetCaption(value.AsText());
    return true;
  }
  return TControl::SetProperty(name, value);
}
