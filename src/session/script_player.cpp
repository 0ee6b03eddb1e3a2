#include "session/script_player.h"

#include <optional>
#include <utility>

namespace zib {

ScriptPlayer::ScriptPlayer(Stage& stage, QObject* parent) : QObject(parent), stage_(stage) {
  wait_.setObjectName(QStringLiteral("WaitTimer"));
  wait_.setSingleShot(true);
  connect(&wait_, &QTimer::timeout, this, [this] { Continue(); });
}

void ScriptPlayer::Play(Script script, Finished finished) {
  ++generation_;
  script_ = std::move(script);
  next_ = 0;
  finished_ = std::move(finished);
  playing_ = true;
  Continue();
}

void ScriptPlayer::Stop() {
  ++generation_;
  wait_.stop();
  script_.clear();
  next_ = 0;
  playing_ = false;
  finished_ = {};
}

void ScriptPlayer::ContinueLater(unsigned generation) {
  QTimer::singleShot(0, this, [this, generation] {
    if (generation == generation_) Continue();
  });
}

void ScriptPlayer::Continue() {
  const Event* ending = nullptr;
  while (next_ < script_.size() && !ending) {
    const Event& e = script_[next_++];
    switch (e.kind) {
      case Event::Kind::Show: stage_.ShowCell(e.number, e.sprite); break;
      case Event::Kind::Glyph: stage_.ShowGlyph(e.sprite); break;
      case Event::Kind::Caption: stage_.ShowCaption(e.text); break;
      case Event::Kind::Cue: stage_.PlayCue(e.number); break;
      case Event::Kind::Load: break;
      case Event::Kind::Wait: wait_.start(e.number * tickMs_); return;
      // The script goes on from the event loop, once the box's own signal handling is over: what
      // it leads to (a queued command that opens a dialog) must not run inside that handling.
      case Event::Kind::Password: stage_.OpenPassword(e.number, [this, g = generation_] { ContinueLater(g); }); return;
      case Event::Kind::Info: stage_.OpenInformation(e.text, [this, g = generation_] { ContinueLater(g); }); return;
      case Event::Kind::Fatal:
      case Event::Kind::BoardRefused: ending = &e; break;
    }
  }
  playing_ = false;
  // The callback may start the next script at once: it gets its own copy of what it needs.
  const std::optional<Event> end = ending ? std::optional<Event>(*ending) : std::nullopt;
  Finished done = std::exchange(finished_, {});
  script_.clear();
  if (done) done(end ? &*end : nullptr);
}

}  // namespace zib
