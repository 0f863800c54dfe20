#pragma once

// Runs one start-up in this process, the game's ("game") or the floor's ("floor"), and ends
// the process once the window is painted. The benchmark starts itself with
// --start-up-probe=WHICH to time a whole process.
[[noreturn]] void RunStartUpProbe(const char *which, int argc, char **argv);
