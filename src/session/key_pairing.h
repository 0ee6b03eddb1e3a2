// Turns the window's key events into the rules' key presses and releases. X sends each
// auto-repeat of a held key as a release and a press with the same time stamp; an arrow acts on
// its release, so a release waits a moment and counts only when no such press follows it.
#pragma once

#include <QObject>
#include <QTimer>
#include <Qt>
#include <functional>

namespace zib {

class KeyPairing : public QObject {
  Q_OBJECT
 public:
  // press: a key-down for the rules (code); otherwise a key-up.
  using Act = std::function<void(bool press, int code)>;

  KeyPairing(Act act, QObject* parent);

  void Press(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp);
  void Release(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp);
  // A release waiting for the auto-repeat's press that never came is acted on now.
  void Flush();
  // Forgets a waiting release (another level or board: the key belonged to what was left).
  void Clear();
  bool Pending() const { return pending_.active; }
  // The player's preference: an arrow acts on its press and on every auto-repeat of the desktop,
  // and its release is nothing. Off (the game's own way), it acts once, on its release.
  void SetArrowsOnPress(bool on) {
    Clear();
    arrowsOnPress_ = on;
  }
  bool ArrowsOnPress() const { return arrowsOnPress_; }

  // How long a release waits for the press of its auto-repeat.
  static constexpr int PairingMs = 25;

 private:
  Act act_;
  bool arrowsOnPress_ = false;
  QTimer timer_{this};
  struct {
    bool active = false;
    int qtKey = 0;
    int code = 0;
    quint64 time = 0;
  } pending_;
};

}  // namespace zib
