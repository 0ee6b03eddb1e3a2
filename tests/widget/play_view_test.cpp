// The editor's play-test as a view of the game session: what it shares with the game (commands
// queued behind an animation, searches that never hold up the window, one wording for a failed
// search) and what is its own (a completed level stays at its exit until undone or restarted).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/fixture.h"
#include "shell/play_test.h"

namespace zib::test {
namespace {

struct PlayView {
  explicit PlayView(const StoredLevel& level, GameSession::HintSearch search = {})
      : view(pictures, nullptr, std::move(search)) {
    view.SetTickMs(1);
    view.show();
    view.Start(level);
    Settle();
  }
  void Settle() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view.busy() && !view.session().ReleasePending(); }, 20000));
  }
  // An arrow acts on its release, once no auto-repeat press follows it.
  void Tap(char letter) {
    const int key = letter == '>'   ? Qt::Key_Right
                    : letter == '<' ? Qt::Key_Left
                    : letter == '^' ? Qt::Key_Up
                    : letter == 'v' ? Qt::Key_Down
                                    : Qt::Key_R;
    QTest::keyPress(&view, Qt::Key(key));
    QTest::keyRelease(&view, Qt::Key(key));
    Settle();
  }
  void Keys(const std::string& keys) {
    for (char k : keys) Tap(k);
  }
  QPushButton* Button(const char* name) { return view.findChild<QPushButton*>(QString::fromLatin1(name)); }
  std::pair<int, int> Zib() const { return {view.game().ZibRow, view.game().ZibCol}; }

  SpritePixmaps pictures;
  PlayTestView view;
};

// A search that runs until the test lets it go, whatever the cancel flag says.
struct HeldSearch {
  GameSession::HintSearch Search() {
    return [this](std::span<const std::uint8_t>, std::span<const GameState>, const BackgroundJob::KeepGoing&) {
      running = true;
      for (int i = 0; i < 3000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      running = false;
      return Hint{};
    };
  }
  std::atomic<bool> running{false};
  std::atomic<bool> release{false};
};

TEST(PlayView, ACancelledSearchIsLeftToEndOnItsOwn) {
  HeldSearch held;
  PlayView play(MakeLevel({"Z.X"}), held.Search());
  play.view.Hint();
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.running.load(); }, 10000));
  EXPECT_EQ(play.view.status(), "Looking for the way out...");
  QTest::keyClick(&play.view, Qt::Key_Escape);  // cancels the search, not the play-test
  EXPECT_TRUE(held.running) << "the window waited for the search to end";
  EXPECT_FALSE(play.view.busy());
  EXPECT_EQ(play.view.status(), "");
  play.Tap('>');
  EXPECT_EQ(play.Zib(), std::make_pair(1, 2)) << "the level is the player's again at once";
  held.release = true;
}

TEST(PlayView, ASearchThatFailsOrGivesUpSaysWhich) {
  const struct {
    GameSession::HintSearch search;
    QString says;
  } cases[] = {
      {[](auto, auto, auto) -> Hint { throw std::runtime_error("no memory left"); },
       "The search failed: no memory left"},
      {[](auto, auto, auto) {
         Hint h;
         h.kind = Hint::Kind::LimitReached;
         h.search.limit = SolveResult::Limit::States;
         return h;
       },
       "The search gave up at its limit of 30,000,000 positions."},
      {[](auto, auto, auto) { return Hint{}; }, "This level cannot be completed, not even from its start."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says.toStdString());
    PlayView play(MakeLevel({"Z.X"}), c.search);
    play.view.Hint();
    play.Settle();
    EXPECT_EQ(play.view.status(), c.says);
  }
}

TEST(PlayView, RestartGivenDuringAnAnimationRunsWhenItEnds) {
  PlayView play(MakeLevel({"ZKO.X"}));
  play.view.SetTickMs(50);  // the block's fall is shown for a while
  QTest::keyPress(&play.view, Qt::Key_Right);
  QTest::keyRelease(&play.view, Qt::Key_Right);
  QTest::keyPress(&play.view, Qt::Key_Shift);  // another key: the arrow's release acts at once
  ASSERT_TRUE(play.view.session().TurnRunning()) << "the block falls";
  QTest::mouseClick(play.Button("PlayRestart"), Qt::LeftButton);
  play.Settle();
  EXPECT_EQ(play.Zib(), std::make_pair(1, 1)) << "the restart was kept for the end of the turn";
  EXPECT_EQ(play.view.game().Sq(1, 2), cell::Block);
}

TEST(PlayView, ACompletedLevelCountsTheMovesSinceItLastBegan) {
  const struct {
    const char* keys;
    int moves;
  } cases[] = {
      {">>", 2},   {">v^>", 4},  // a detour counts
      {"><>>", 4},               // walking back to the start is no new beginning
      {">R>>", 2},               // a restart begins the count again
      {"v>>", 2},                // so does a fall, which restarts the level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    PlayView play(MakeLevel({"Z.X", "O.."}));
    int reported = 0;
    QObject::connect(&play.view, &PlayTestView::levelCompleted, [&](int moves) { reported = moves; });
    play.Keys(c.keys);
    ASSERT_TRUE(play.view.completed());
    EXPECT_EQ(reported, c.moves);
    EXPECT_TRUE(play.view.status().startsWith(QStringLiteral("Completed in %1 move").arg(c.moves)))
        << play.view.status().toStdString();
  }
}

TEST(PlayView, AtTheExitUndoRedoRestartAndHint) {
  PlayView play(MakeLevel({"Z.X", "..."}));
  play.Keys(">>");
  ASSERT_TRUE(play.view.completed());
  EXPECT_FALSE(play.Button("PlayRedo")->isEnabled());
  EXPECT_FALSE(play.Button("PlayHint")->isEnabled());
  play.view.Redo();
  play.view.Hint();
  play.Tap('<');  // keys do nothing at the exit
  EXPECT_TRUE(play.view.completed());

  // Undo leaves the exit, back to the square before it; the count and its words go with it.
  ASSERT_TRUE(play.Button("PlayUndo")->isEnabled());
  play.view.Undo();
  play.Settle();
  EXPECT_FALSE(play.view.completed());
  EXPECT_EQ(play.Zib(), std::make_pair(1, 2));
  EXPECT_EQ(play.view.status(), "");
  play.view.Undo();
  play.Settle();
  EXPECT_EQ(play.Zib(), std::make_pair(1, 1));
  ASSERT_TRUE(play.Button("PlayRedo")->isEnabled());
  play.view.Redo();
  play.Settle();
  EXPECT_EQ(play.Zib(), std::make_pair(1, 2));

  // The hint makes the completing move.
  play.view.Hint();
  play.Settle();
  EXPECT_TRUE(play.view.completed());

  // R at the exit, and the Restart button, begin the level again.
  play.Tap('R');
  EXPECT_FALSE(play.view.completed());
  EXPECT_EQ(play.Zib(), std::make_pair(1, 1));
  play.Keys(">>");
  ASSERT_TRUE(play.view.completed());
  QTest::mouseClick(play.Button("PlayRestart"), Qt::LeftButton);
  play.Settle();
  EXPECT_FALSE(play.view.completed());
  EXPECT_EQ(play.Zib(), std::make_pair(1, 1));
}

}  // namespace
}  // namespace zib::test
