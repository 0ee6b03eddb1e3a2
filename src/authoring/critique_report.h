// zibtool critique's words for one level, as text: the tool prints them, the editor shows them.
#pragma once

#include <string>
#include <vector>

#include "authoring/critique.h"

namespace zib {

// The level's block: its solution, counts, the table of pieces taken out of play, the verdict
// and the warnings (rules the set does not keep yet).
std::string CritiqueLevelText(const LevelFacts& f, const std::vector<std::string>& breaks,
                              const std::vector<std::string>& warnings = {});

// The summary table's heading line, and the line of one level under it (ok: it keeps every rule).
std::string CritiqueTableHeading();
std::string CritiqueTableRow(const LevelFacts& f, bool ok);

}  // namespace zib
