#include "session/key_pairing.h"

#include <utility>

#include "rules/keys.h"
#include "session/key_routing.h"

namespace zib {

KeyPairing::KeyPairing(Act act, QObject* parent) : QObject(parent), act_(std::move(act)) {
  timer_.setObjectName(QStringLiteral("ReleaseTimer"));
  timer_.setSingleShot(true);
  timer_.setInterval(PairingMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
}

void KeyPairing::Press(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp) {
  if (arrowsOnPress_) {
    if (const int code = VirtualKey(qtKey, modifiers); key::IsArrow(code)) {
      act_(false, code);  // the arrow's turn, as its release makes it the game's own way
      return;
    }
  }
  if (pending_.active) {
    if (qtKey == pending_.qtKey && timestamp == pending_.time) {
      Clear();  // the release was half of an auto-repeat: the key is still down
      return;
    }
    Flush();  // any other key comes after it
  }
  const KeyRoute route = RouteKey(true, qtKey, modifiers, autoRepeat);
  if (route.kind == KeyRoute::Press) act_(true, route.code);
}

void KeyPairing::Release(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp) {
  const KeyRoute route = RouteKey(false, qtKey, modifiers, autoRepeat);
  if (route.kind != KeyRoute::Release || arrowsOnPress_) return;
  if (pending_.active) Flush();
  pending_ = {true, qtKey, route.code, timestamp};
  timer_.start();
}

void KeyPairing::Flush() {
  timer_.stop();
  if (!pending_.active) return;
  pending_.active = false;
  act_(false, pending_.code);
}

void KeyPairing::Clear() {
  timer_.stop();
  pending_.active = false;
}

}  // namespace zib
