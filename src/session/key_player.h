// Plays a string of keys at a player's pace, one key a tick, each once the turn before it has
// been shown: a record watched, a solution shown, the editor's proof watched.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace zib {

class KeyStringPlayer : public QObject {
  Q_OBJECT
 public:
  struct Steps {
    std::function<bool()> ready;     // false while the turn before is still being shown
    std::function<bool(char)> play;  // plays one key; false: the string ends here
    std::function<void()> finished;  // after the last key (or a stop), once the player is ready
  };

  explicit KeyStringPlayer(QObject* parent);

  void Start(std::string keys, Steps steps);
  // Ends at the next tick (or at once when `now`), without playing another key.
  void Stop(bool now = false);
  bool Active() const { return active_; }
  bool AtEnd() const { return next_ >= keys_.size(); }  // the key just played was the last

  // The pace of a player who knows the way.
  static constexpr int PaceMs = 300;
  void SetPaceMs(int ms) { timer_.setInterval(ms); }

 private:
  void Tick();
  void Finish();

  QTimer timer_{this};
  std::string keys_;
  std::size_t next_ = 0;
  bool active_ = false;
  bool stop_ = false;
  Steps steps_;
};

}  // namespace zib
