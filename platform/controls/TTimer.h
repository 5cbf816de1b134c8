// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/controls/TControl.h"

// A single-shot timer on the window's thread: OnTimer runs once, at the event boundary, when
// the interval has passed since the last Start. Starting it again while it runs begins the
// interval anew, so a burst of starts fires once, after the last.
class TTimer {
 public:
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  void Start(int milliseconds);
  void Stop();
  bool Running() const;

  // Runs with a null Sender.
  TNotifyEvent OnTimer;

 private:
  std::unique_ptr<NativeTimer> m_nativeTimer;
};
