// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TLabel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <climits>
#include <vector>

#include "platform/controls/TextRules.h"
#include "platform/controls/qt/QtConvert.h"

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
    const int width = textWidth(metrics);
    const FittedCaption fitted =
        FitCaption(fromQt(text()), roomToTheRight(), [&](const std::string& caption) {
          return caption == m_measuredCaption ? width : metrics.horizontalAdvance(toQt(caption));
        });
    // A cut text shows an ellipsis, with the whole of it as tooltip (the accessible name is
    // the whole text too).
    const QString cut = fitted.cut ? toQt(fitted.shown) : QString();
    const QString hint = fitted.cut ? text() : QString();
    if (hint != toolTip()) setToolTip(hint);
    m_cut = cut;
    resize(fitted.width, metrics.height());
  }

  // The text as drawn: the whole text, or its cut form.
  QString shownText() const { return m_cut.isEmpty() ? text() : m_cut; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (m_cut.isEmpty()) return QLabel::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), m_cut, foregroundRole());
  }

  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
      m_measuredWidth = -1;
      fitText();
    }
  }

 private:
  // The text's advance in the label's font. Labels are fitted again whenever a neighbour
  // moves, so the measurement is kept until the text or the font changes.
  int textWidth(const QFontMetrics& metrics) {
    if (m_measuredWidth < 0 || m_measuredText != text()) {
      m_measuredText = text();
      m_measuredCaption = fromQt(m_measuredText.isEmpty() ? QStringLiteral(" ") : m_measuredText);
      m_measuredWidth = metrics.horizontalAdvance(toQt(m_measuredCaption));
    }
    return m_measuredWidth;
  }

  int roomToTheRight() const {
    const QWidget* parent = parentWidget();
    if (parent == nullptr) return INT_MAX;
    std::vector<LabelBox> others;
    for (const QObject* child : parent->children()) {
      const auto* label = dynamic_cast<const AutoSizeLabel*>(child);
      if (label != nullptr && label != this)
        others.push_back({label->x(), label->y(), label->width(), label->height()});
    }
    return RoomToTheRight({x(), y(), width(), height()}, others, parent->width());
  }

  QString m_cut;                  // the text cut to fit, or empty when the whole text fits
  QString m_measuredText;         // the text textWidth() last measured
  std::string m_measuredCaption;  // the same as measured (a space for an empty text)
  int m_measuredWidth = -1;       // its advance, or -1 when the font has changed since
};

// A label's room depends on where its neighbours are: fit them all again after a move.
void fitLabelsBeside(const QWidget* moved) {
  if (moved->parentWidget() == nullptr) return;
  for (QObject* child : moved->parentWidget()->children())
    if (auto* label = dynamic_cast<AutoSizeLabel*>(child)) label->fitText();
}

}  // namespace

TLabel::TLabel(TControl* parent)
    : TControl(parent, new AutoSizeLabel(parent->Widget())),
      m_nativeLabel(static_cast<QLabel*>(Widget())) {
  static_cast<AutoSizeLabel*>(m_nativeLabel)->fitText();
}

std::string TLabel::Caption() const {
  return fromQt(m_nativeLabel->text());
}

void TLabel::SetCaption(const std::string& caption) {
  const QString text = toQt(caption);
  // The same text again changes nothing: not the label, its accessible name or its size.
  if (text == m_nativeLabel->text()) return;
  m_nativeLabel->setText(text);
  m_nativeLabel->setAccessibleName(m_nativeLabel->text());
  static_cast<AutoSizeLabel*>(m_nativeLabel)->fitText();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  fitLabelsBeside(m_nativeLabel);
}

std::string TLabel::ShownCaption() const {
  return fromQt(static_cast<AutoSizeLabel*>(m_nativeLabel)->shownText());
}

std::string TLabel::Hint() const {
  return fromQt(m_nativeLabel->toolTip());
}
