// The turn driver: one key event becomes one turn, from the move to the closing steps.
#include <algorithm>
#include <string>

#include "level/errors.h"
#include "rules/rules.h"
#include "rules/view.h"

namespace zib {

// Reads the board bytes and counts their levels into the plain game state.
void CountLevels(Game& g) { CountLevels(static_cast<GameState&>(g), g.board->Read()); }

void LoadLevel(Game& g) {
  // levelLoads counts every load, with or without events; PlainWalk compares it to reject any
  // trial step that restarted the level.
  ++g.levelLoads;
  // Emitted before the load, so in a script the Load event comes ahead of the new level's Show
  // events.
  if (g.recordEvents) g.Emit({Event::Kind::Load, g.LevelNumber});
  LoadLevel(static_cast<GameState&>(g), g.board->Read());
}

std::string_view ClosingMessage() {
  static const std::string kText =
      "CONGRATULATIONS!  You have set ZiB Free!\r\r"
      "Unfortunately, ZiB lied to you.  You have freed a very dangerous criminal."
      "\r"
      "Hopefully you were paying attention as you set ZiB free - "
      "you must now escape from the very same jail!"
      "\r\r"
      "Thanks for playing!";
  return kText;
}

namespace {

// Both the R key and the RestartLevel command come here; a fall or a camera's catch reloads
// without this cue.
void Restart(Game& g) {
  PlayCue(g, Cue::Restart);
  LoadLevel(g);
  RefreshView(g);
}

void SwitchMode(Game& g) {
  PlayCue(g, Cue::SwitchMode);
  // Any nonzero mode counts as on elsewhere; this toggle turns it into 0.
  g.SwitchMode = g.SwitchMode == 0 ? 1 : 0;
  ShowSwitchModeGlyph(g);
  RedrawSwitchTools(g);
}

// The switch handles the fixed codes; the range tests after it handle the block, plank, teleporter
// and moving-wall families.
TurnOutcome EnterSquare(Game& g, Direction d) {
  const CellCode code = g.Sq(g.TargetRow, g.TargetCol);
  switch (code) {
    case cell::Floor: return TurnOutcome::Moved;
    case cell::ArrowUp:
    case cell::ArrowDown:
    case cell::ArrowLeft:
    case cell::ArrowRight: return EnterArrow(g, code, d);
    case cell::Hole: return EnterHole(g);
    case cell::Bomb:
    case cell::HiddenBomb: return PickUpBomb(g);
    case cell::WallShifter: return EnterWallShifter(g);
    case cell::SwitchTool:
    case cell::HiddenSwitch: return PickUpSwitch(g);
    case cell::Wall: return EnterWall(g);
    case cell::BridgeNS:
    case cell::BridgeEW: return EnterBridge(g, code, d);
    case cell::Exit: return EnterExit(g);
    case cell::Detonator: return EnterDetonator(g);
    default: break;
  }
  if (IsBlock(code)) return PushObject(g, d, BlockOffset);
  if (IsPlankNS(code)) return PushObject(g, d, BoardNSOffset);
  if (IsPlankEW(code)) return PushObject(g, d, BoardEWOffset);
  if (IsTeleporter(code)) return EnterTeleporter(g, code);
  if (IsMovingWall(code)) return TurnOutcome::Refused;
  // A code no rule knows throws fatal error 001.
  throw FatalError("001");
}

void ShowInformation(Game& g, std::string_view latin1) {
  g.Emit({Event::Kind::Info, 0, Sprite::BLANK, std::string(latin1)});
}

// Advances to the next level, wrapping to level 1 with the closing message after the last, then
// loads and draws it and asks for its password.
void CompleteLevel(Game& g) {
  ++g.levelsCompleted;
  ++g.LevelNumber;
  // With 20 levels, finishing level 20 makes LevelNumber 21, which is above LevelCount, so it
  // wraps to 1 after the closing message.
  if (g.LevelNumber > g.LevelCount) {
    PlayCue(g, Cue::LastLevelDone);
    ShowInformation(g, ClosingMessage());
    g.LevelNumber = 1;
  }
  // HighestLevel only grows here; after a wrap to 1 it keeps its earlier value.
  if (g.LevelNumber > g.HighestLevel) g.HighestLevel = g.LevelNumber;
  LoadLevel(g);
  RefreshView(g);
  g.Emit({Event::Kind::Password, g.LevelNumber});
  if (HasMessage(g.LevelKind)) {
    // A length byte above 49 would run past the 50 bytes: show 49 characters.
    const std::size_t n = std::min<std::size_t>(g.LevelMessage[0], LevelMessageSize - 1);
    ShowInformation(g, std::string_view(reinterpret_cast<const char*>(g.LevelMessage.data()) + 1, n));
  }
}

// Returns false when the turn ends without a move: a key without a use, or a move off the level.
bool TargetFor(Game& g, int keyCode, Direction& d) {
  // Moves the target one square; rows and columns run from 1, so a hero on row 1 pressing Up gets
  // TargetRow 0 and the turn ends.
  switch (keyCode) {
    case key::Up:
    case key::Pad8:
      d = Up;
      --g.TargetRow;
      return g.TargetRow != 0;
    case key::Down:
    case key::Pad2:
      d = Down;
      ++g.TargetRow;
      return g.TargetRow <= g.RowCount;
    case key::Left:
    case key::Pad4:
      d = Left;
      --g.TargetCol;
      return g.TargetCol != 0;
    case key::Right:
    case key::Pad6:
      d = Right;
      ++g.TargetCol;
      return g.TargetCol <= g.ColCount;
    default: return false;
  }
}

void PlayTurn(Game& g, int keyCode) {
  // While WaitTicks is nonzero, every key is ignored.
  if (g.WaitTicks != 0) return;
  // The target starts on the hero's square; TargetFor moves it, and the square handlers read it.
  g.TargetRow = g.ZibRow;
  g.TargetCol = g.ZibCol;
  switch (keyCode) {
    case key::O: SwitchMode(g); return;
    case key::R: Restart(g); return;
    case key::Enter: return;
    default: break;
  }
  Direction d = Up;
  if (!TargetFor(g, keyCode, d)) {
    PlayCue(g, Cue::CannotDoThat);
    return;
  }

  TurnOutcome outcome;
  // Leaving a bridge across its axis drops the hero on the bridge itself, before the target square
  // is looked at at all.
  const CellCode here = g.Sq(g.ZibRow, g.ZibCol);
  if (IsBridge(here) && !AlongBridge(here, d)) {
    ShowZibFalls(g, g.ZibRow, g.ZibCol);
    outcome = TurnOutcome::RestartLevel;
  } else {
    outcome = EnterSquare(g, d);
  }

  // Each outcome decides whether the move is committed and how much is redrawn; Refused and
  // RestartLevel leave the hero where he was.
  switch (outcome) {
    case TurnOutcome::ArrowTurned:
      PlayCue(g, Cue::ArrowTurned);
      DrawSquare(g, g.TargetRow, g.TargetCol);
      // The turned arrow is redrawn but no move is committed.
      ScrollAndRedraw(g, false);
      break;
    case TurnOutcome::Moved:
      g.CommitMove();
      ScrollAndRedraw(g, false);
      break;
    case TurnOutcome::Refused: PlayCue(g, Cue::CannotDoThat); break;
    case TurnOutcome::RestartLevel:
      LoadLevel(g);
      RefreshView(g);
      break;
    // A completed level returns at once, so the new level skips the moving-wall step and the
    // camera check below.
    case TurnOutcome::LevelComplete: CompleteLevel(g); return;
    case TurnOutcome::MovedRedrawAll:
      g.CommitMove();
      ScrollAndRedraw(g, true);
      break;
    // The move is shown, then a longer wait, then the level starts again.
    case TurnOutcome::MovedThenCaught:
      g.CommitMove();
      ScrollAndRedraw(g, false);
      PacedWait(g, wait_ticks::CaughtAfterPush);
      LoadLevel(g);
      RefreshView(g);
      break;
    case TurnOutcome::TeleportedInView:
      g.CommitMove();
      ScrollAndRedraw(g, false);
      // On sealing levels the teleport walls over SealRows' fixed rows after the hero lands, and
      // the whole view is redrawn.
      if (SealsRows(g.LevelKind)) {
        SealRows(g);
        ScrollAndRedraw(g, true);
      }
      break;
    // Any other outcome is fatal error 002.
    default: throw FatalError("002");
  }

  // On levels with moving walls they advance after every turn that gets this far, a refused move
  // or a restart included.
  if (HasMovingWalls(g.LevelKind)) {
    AdvanceMovingWalls(g);
    ScrollAndRedraw(g, true);
  }
  // The camera check comes last, so it sees the walls in their new places; a caught hero waits,
  // then the level starts again.
  if (CameraSees(g, g.ZibRow, g.ZibCol)) {
    PacedWait(g, wait_ticks::Caught);
    LoadLevel(g);
    RefreshView(g);
  }
}

}  // namespace

// The casts keep only the low byte, so level and highest must fit in a uint8_t.
Script StartLevel(Game& g, int level, int highest) {
  return RunCommand(g, [&] {
    CountLevels(g);
    g.LevelNumber = static_cast<std::uint8_t>(level);
    g.HighestLevel = static_cast<std::uint8_t>(highest);
    LoadLevel(g);
    RefreshView(g);
  });
}

Script PressKey(Game& g, int keyCode) {
  return RunCommand(g, [&] { PlayTurn(g, keyCode); });
}

Script ReleaseKey(Game& g, int keyCode) {
  return RunCommand(g, [&] {
    // On release only arrow keys play a turn; any other key is ignored here.
    if (key::IsArrow(keyCode)) PlayTurn(g, keyCode);
  });
}

Script RestartLevel(Game& g) {
  return RunCommand(g, [&] { Restart(g); });
}

Script ToggleSwitchMode(Game& g) {
  return RunCommand(g, [&] { SwitchMode(g); });
}

}  // namespace zib
