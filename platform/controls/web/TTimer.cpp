// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/TTimer.h"

#include <emscripten/emscripten.h>

#include "PageFunctions.h"
#include "WebElement.h"
#include "platform/controls/EventBoundary.h"
#include "platform/controls/Registry.h"

// The backend's timer: a number for the page's setTimeout, which the page cancels and starts
// anew (Page.js).
class PageTimer {
 public:
  int id = 0;
  bool running = false;
};

namespace {

Registry<TTimer>& timers() {
  static Registry<TTimer> all;
  return all;
}

}  // namespace

TTimer::TTimer() : m_nativeTimer(std::make_unique<PageTimer>()) {
  m_nativeTimer->id = timers().Add(this);
}

TTimer::~TTimer() {
  zv_timer_stop(m_nativeTimer->id);
  timers().Remove(m_nativeTimer->id);
}

void TTimer::Start(int milliseconds) {
  m_nativeTimer->running = true;
  zv_timer_start(m_nativeTimer->id, milliseconds);
}

void TTimer::Stop() {
  m_nativeTimer->running = false;
  zv_timer_stop(m_nativeTimer->id);
}

bool TTimer::Running() const {
  return m_nativeTimer->running;
}

// The page's timer has run out: OnTimer runs as a whole event, then the canvases are updated.
extern "C" EMSCRIPTEN_KEEPALIVE void zv_on_timer(int id) {
  TTimer* found = timers().Find(id);
  if (found != nullptr && found->Running()) {
    TTimer& timer = *found;
    timer.Stop();
    RunEvent(timer.OnTimer, nullptr);
  }
  WebElement::Flush();
}
