#pragma once

namespace tiffinora {

// The whole program: parses the command line and runs the game, a headless script or a
// preferences command. Returns the process's exit status.
int runCommandLine(int argc, char** argv);

}  // namespace tiffinora
