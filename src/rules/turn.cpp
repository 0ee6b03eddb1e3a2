// The turn driver: one key event becomes one turn, from the move to the closing steps.
#include <algorithm>
#include <string>

#include "display/view.h"
#include "level/errors.h"
#include "rules/rules.h"

namespace zib {

void CountLevels(Game& g) { CountLevels(static_cast<GameState&>(g), g.board->Read()); }

void LoadLevel(Game& g) {
  g.host->LevelLoading(g.LevelNumber);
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

void Button1Click(Game& g) {
  g.host->PlayCue(8);
  LoadLevel(g);
  RefreshView(g);
}

void SWMODEClick(Game& g) {
  g.host->PlayCue(11);
  g.SwitchMode = g.SwitchMode == 0 ? 1 : 0;
  ShowSwitchModeGlyph(g);
  RedrawSwitchTools(g);
}

void WaitTimerTick(Game& g) {
  if (g.WaitTicks > 0) --g.WaitTicks;
}

namespace {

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
  if (code == cell::Block || (code >= 20 && code <= 39)) return PushObject(g, d, BlockOffset);
  if (code == cell::BoardNS || (code >= 40 && code <= 59)) return PushObject(g, d, BoardNSOffset);
  if (code == cell::BoardEW || (code >= 60 && code <= 79)) return PushObject(g, d, BoardEWOffset);
  if (IsTeleporter(code)) return EnterTeleporter(g, code);
  if (IsMovingWall(code)) return TurnOutcome::Refused;
  throw FatalError("001");
}

void CompleteLevel(Game& g) {
  ++g.LevelNumber;
  if (g.LevelNumber > g.LevelCount) {
    g.host->PlayCue(7);
    g.host->ShowInformation(ClosingMessage());
    g.LevelNumber = 1;
  }
  if (g.LevelNumber > g.HighestLevel) g.HighestLevel = g.LevelNumber;
  LoadLevel(g);
  RefreshView(g);
  g.host->ShowPasswordDialog(g.LevelNumber);
  if (g.LevelKind == 1 || g.LevelKind == 3) {
    // A length byte above 49 would run past the 50 bytes: show 49 characters.
    const std::size_t n = std::min<std::size_t>(g.LevelMessage[0], LevelMessageSize - 1);
    g.host->ShowInformation(
        std::string_view(reinterpret_cast<const char*>(g.LevelMessage.data()) + 1, n));
  }
}

// Returns false when the turn ends without a move: a key without a use, or a command.
bool TargetFor(Game& g, int keyCode, Direction& d) {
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

}  // namespace

void FormKeyDown(Game& g, int keyCode) {
  if (g.WaitTicks != 0) return;
  g.TargetRow = g.ZibRow;
  g.TargetCol = g.ZibCol;
  switch (keyCode) {
    case key::O: SWMODEClick(g); return;
    case key::R: Button1Click(g); return;
    case key::Enter: return;
    default: break;
  }
  Direction d = Up;
  if (!TargetFor(g, keyCode, d)) {
    g.host->PlayCue(5);
    return;
  }

  TurnOutcome outcome;
  const CellCode here = g.Sq(g.ZibRow, g.ZibCol);
  const bool vertical = d < 2;
  if ((vertical && here == cell::BridgeEW) || (!vertical && here == cell::BridgeNS)) {
    ShowZibFalls(g, g.ZibRow, g.ZibCol);
    outcome = TurnOutcome::RestartLevel;
  } else {
    outcome = EnterSquare(g, d);
  }

  switch (outcome) {
    case TurnOutcome::ArrowTurned:
      g.host->PlayCue(6);
      DrawSquare(g, g.TargetRow, g.TargetCol);
      ScrollAndRedraw(g, false);
      break;
    case TurnOutcome::Moved:
      g.CommitMove();
      ScrollAndRedraw(g, false);
      break;
    case TurnOutcome::Refused: g.host->PlayCue(5); break;
    case TurnOutcome::RestartLevel:
      LoadLevel(g);
      RefreshView(g);
      break;
    case TurnOutcome::LevelComplete: CompleteLevel(g); return;
    case TurnOutcome::MovedRedrawAll:
      g.CommitMove();
      ScrollAndRedraw(g, true);
      break;
    case TurnOutcome::MovedThenCaught:
      g.CommitMove();
      ScrollAndRedraw(g, false);
      PacedWait(g, 20);
      LoadLevel(g);
      RefreshView(g);
      break;
    case TurnOutcome::TeleportedInView:
      g.CommitMove();
      ScrollAndRedraw(g, false);
      if (g.LevelKind == 4) {
        SealRows(g);
        ScrollAndRedraw(g, true);
      }
      break;
    default: throw FatalError("002");
  }

  if (g.LevelKind == 2 || g.LevelKind == 3) {
    AdvanceMovingWalls(g);
    ScrollAndRedraw(g, true);
  }
  if (CameraSees(g, g.ZibRow, g.ZibCol)) {
    PacedWait(g, 11);
    LoadLevel(g);
    RefreshView(g);
  }
}

void FormKeyUp(Game& g, int keyCode) {
  if (keyCode == key::Up || keyCode == key::Down || keyCode == key::Left || keyCode == key::Right)
    FormKeyDown(g, keyCode);
}

}  // namespace zib
