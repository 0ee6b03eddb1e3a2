// Reading the declarations of a level file: its title and the idea, needs, decoy and teaches
// lines under it, up to the board.
#include "authoring/declarations.h"

#include <sstream>

namespace zib {
namespace {

std::string Trim(std::string s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

Declarations ReadDeclarations(std::string_view text) {
  Declarations d;
  std::istringstream in{std::string(text)};
  bool first = true;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line == "board") break;
    if (line.empty() || line[0] != ';') continue;
    line = Trim(line.substr(1));
    if (first) {
      d.title = line;
      first = false;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon), value = Trim(line.substr(colon + 1));
    if (key == "idea") d.idea = value;
    if (key == "needs") d.needs = value;
    if (key == "decoy") d.decoys.push_back(value);
    if (key == "teaches") d.teaches.push_back(value);
  }
  return d;
}

}  // namespace zib
