/*
 * Plays a key string on a repeating timer: Start resets the position and callbacks, Tick plays one
 * letter whenever ready allows, and Finish stops the timer and runs finished.
 */
#include "session/key_player.h"

#include <utility>

namespace zib {

KeyStringPlayer::KeyStringPlayer(QObject* parent) : QObject(parent) {
  timer_.setObjectName(QStringLiteral("KeyStringTimer"));
  timer_.setInterval(PaceMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void KeyStringPlayer::Start(std::string keys, Steps steps) {
  keys_ = std::move(keys);
  next_ = 0;
  steps_ = std::move(steps);
  active_ = true;
  stop_ = false;
  timer_.start();
}

void KeyStringPlayer::Stop(bool now) {
  if (!active_) return;
  stop_ = true;
  if (now) Finish();
}

void KeyStringPlayer::Tick() {
  if (!active_ || (steps_.ready && !steps_.ready())) return;
  if (stop_ || next_ >= keys_.size()) {
    Finish();
    return;
  }
  const char letter = keys_[next_++];
  // Copied first, since play may call Start and replace steps_ while it is still running.
  const std::function<bool(char)> play = steps_.play;  // a stop inside it ends the string
  if (!play(letter)) stop_ = true;
}

void KeyStringPlayer::Finish() {
  timer_.stop();
  active_ = false;
  // Emptied before the call, so a finished that starts another string keeps its new steps.
  const Steps steps = std::exchange(steps_, {});
  if (steps.finished) steps.finished();
}

}  // namespace zib
