// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TTimer.h"

#include <QTimer>

#include "platform/controls/EventBoundary.h"

// A single-shot QTimer runs OnTimer through RunEvent, at most once for each Start, so a repeating
// handler has to call Start again.
TTimer::TTimer() : m_nativeTimer(std::make_unique<QTimer>()) {
  m_nativeTimer->setSingleShot(true);
  QObject::connect(m_nativeTimer.get(), &QTimer::timeout, m_nativeTimer.get(),
                   [this] { RunEvent(OnTimer, nullptr); });
}

TTimer::~TTimer() = default;

void TTimer::Start(int milliseconds) {
  // Starting while still running begins the wait anew, dropping the earlier timeout.
  m_nativeTimer->start(milliseconds);
}

void TTimer::Stop() {
  m_nativeTimer->stop();
}

bool TTimer::Running() const {
  return m_nativeTimer->isActive();
}
