// Moved to the game's own library, which the editor links too; the tool's tests keep including it here.
#pragma once

#include "authoring/level_text.h"
