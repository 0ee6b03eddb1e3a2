// What a level file says of itself for the critique, in comment lines under its title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zib {

//   ; idea: one sentence, the level's idea
//   ; needs: the featured piece, or kind of piece ("camera 9 2", "arrows", "kind")
//   ; decoy: a piece that is there to mislead, and may be inert
//   ; teaches: a rule corner the level is the first to need ("bridge-side")
struct Declarations {
  std::string title, idea, needs;
  std::vector<std::string> decoys, teaches;
};
Declarations ReadDeclarations(std::string_view levelText);

}  // namespace zib
