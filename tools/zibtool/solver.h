// The solver lives in the game's own library now; the tool's commands keep including it here.
#pragma once

#include "solver/solver.h"
