// Plays a command's script in the window: the events in order, a wait as a single-shot timer,
// a box as a dialog whose closing lets the script go on. It never runs an event loop of its
// own and never calls the rules: by the time a script plays, its turn is over.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "rules/script.h"

namespace zib {

class ScriptPlayer : public QObject {
  Q_OBJECT
 public:
  // What the events act on.
  class Stage {
   public:
    virtual ~Stage() = default;
    virtual void ShowCell(int cell, Sprite sprite) = 0;
    virtual void ShowGlyph(Sprite glyph) = 0;
    virtual void ShowCaption(const std::string& caption) = 0;
    virtual void PlayCue(int cue) = 0;
    // Each opens its box and calls `closed` once the player has closed it.
    virtual void OpenPassword(int level, std::function<void()> closed) = 0;
    virtual void OpenInformation(const std::string& latin1, std::function<void()> closed) = 0;
  };

  // `ending` is the script's fatal or refused-board event, or null when it ended normally.
  using Finished = std::function<void(const Event* ending)>;

  ScriptPlayer(Stage& stage, QObject* parent);

  // Starts playing; events up to the first wait or box are applied before this returns.
  void Play(Script script, Finished finished);
  bool Playing() const { return playing_; }
  // Drops the rest of the script, unplayed and unannounced (the game is ending).
  void Stop();

  // A tick of a wait lasts 100 ms; tests may hurry it.
  void SetTickMs(int ms) { tickMs_ = ms; }

 private:
  void Continue();
  void ContinueLater(unsigned generation);

  Stage& stage_;
  QTimer wait_;
  Script script_;
  std::size_t next_ = 0;
  bool playing_ = false;
  unsigned generation_ = 0;  // a box closed after its script was dropped continues nothing
  int tickMs_ = 100;
  Finished finished_;
};

}  // namespace zib
