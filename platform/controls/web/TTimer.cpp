// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TTimer.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <unordered_map>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/EventBoundary.h"

// The header's name for the backend's timer: here a number for the page's setTimeout, which
// the page cancels and starts anew (Page.js).
class QTimer {
 public:
  int id = 0;
  bool running = false;
};

namespace {

std::unordered_map<int, TTimer*>& timers() {
  static std::unordered_map<int, TTimer*> all;
  return all;
}

int nextTimerId = 1;

}  // namespace

TTimer::TTimer() : m_qtTimer(std::make_unique<QTimer>()) {
  m_qtTimer->id = nextTimerId++;
  timers()[m_qtTimer->id] = this;
}

TTimer::~TTimer() {
  zv_timer_stop(m_qtTimer->id);
  timers().erase(m_qtTimer->id);
}

void TTimer::Start(int milliseconds) {
  m_qtTimer->running = true;
  zv_timer_start(m_qtTimer->id, milliseconds);
}

void TTimer::Stop() {
  m_qtTimer->running = false;
  zv_timer_stop(m_qtTimer->id);
}

bool TTimer::Running() const {
  return m_qtTimer->running;
}

// The page's timer has run out: OnTimer runs as a whole event, then the canvases are updated.
extern "C" EMSCRIPTEN_KEEPALIVE void zv_on_timer(int id) {
  const auto found = timers().find(id);
  if (found != timers().end() && found->second->Running()) {
    TTimer& timer = *found->second;
    timer.Stop();
    if (timer.OnTimer) {
      try {
        timer.OnTimer(nullptr);
      } catch (...) {
        HandleEventException(std::current_exception());
      }
    }
  }
  WebElement::Flush();
}
