// How the window's key events become the rules' presses and releases: an arrow acts once on its
// release, the release and press that X sends for each auto-repeat are one held key, and the
// same arrow pressed twice quickly is two moves.
#include "session/key_pairing.h"

#include <gtest/gtest.h>

#include <QTest>

#include "rules/keys.h"

namespace zib::test {
namespace {

struct KeyEvent {
  bool press;
  int qtKey;
  quint64 time;
  bool autoRepeat = false;
};

TEST(KeyPairing, Table) {
  const struct {
    const char* what;
    std::vector<KeyEvent> events;
    std::vector<std::pair<bool, int>> acts;  // press (true) or release, and the rules' key code
  } cases[] = {
      {"a tap", {{true, Qt::Key_Right, 1}, {false, Qt::Key_Right, 2}}, {{false, key::Right}}},
      {"held: X repeats as a release and a press at one time",
       {{true, Qt::Key_Right, 1},
        {false, Qt::Key_Right, 5},
        {true, Qt::Key_Right, 5},
        {false, Qt::Key_Right, 9},
        {true, Qt::Key_Right, 9},
        {false, Qt::Key_Right, 12}},
       {{false, key::Right}}},
      {"the same arrow twice quickly",
       {{true, Qt::Key_Right, 1}, {false, Qt::Key_Right, 2}, {true, Qt::Key_Right, 3}, {false, Qt::Key_Right, 4}},
       {{false, key::Right}, {false, key::Right}}},
      {"another key comes after the release",
       {{true, Qt::Key_Left, 1}, {false, Qt::Key_Left, 2}, {true, Qt::Key_O, 2}},
       {{false, key::Left}, {true, key::LetterA + ('O' - 'A')}}},
      {"a letter acts on every press, repeats too",
       {{true, Qt::Key_O, 1}, {true, Qt::Key_O, 2, true}, {false, Qt::Key_O, 3}},
       {{true, key::LetterA + ('O' - 'A')}, {true, key::LetterA + ('O' - 'A')}}},
      {"a modifier alone does nothing", {{true, Qt::Key_Shift, 1}, {false, Qt::Key_Shift, 2}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<bool, int>> acts;
    KeyPairing pairing([&](bool press, int code) { acts.emplace_back(press, code); }, nullptr);
    for (const KeyEvent& e : c.events) {
      if (e.press)
        pairing.Press(e.qtKey, Qt::NoModifier, e.autoRepeat, e.time);
      else
        pairing.Release(e.qtKey, Qt::NoModifier, e.autoRepeat, e.time);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pairing.Pending(); }, 5000));
    EXPECT_EQ(acts, c.acts);
  }
}

}  // namespace
}  // namespace zib::test
