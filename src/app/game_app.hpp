#pragma once
#include "app/options.hpp"

// Runs the game (or a script) with these options; returns the process exit status.
int RunGame(const Options& options);
