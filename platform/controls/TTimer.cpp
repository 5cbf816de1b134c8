// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TTimer.h"

#include <QTimer>

#include "platform/controls/EventBoundary.h"

TTimer::TTimer() : m_qtTimer(std::make_unique<QTimer>()) {
  m_qtTimer->setSingleShot(true);
  // The timer is also the connection's context object, so the connection ends with it.
  QObject::connect(m_qtTimer.get(), &QTimer::timeout, m_qtTimer.get(), [this] {
    if (!OnTimer) return;
    // An exception must not unwind through Qt's event loop, so it is caught and handed over here.
    try {
      OnTimer(nullptr);
    } catch (...) {
      HandleEventException(std::current_exception());
    }
  });
}

TTimer::~TTimer() = default;

void TTimer::Start(int milliseconds) {
  m_qtTimer->start(milliseconds);
}

void TTimer::Stop() {
  m_qtTimer->stop();
}

bool TTimer::Running() const {
  return m_qtTimer->isActive();
}
