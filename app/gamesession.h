#pragma once

class RandomSource;

// The game from its first screen until "おわる" ends it, once the command line
// has been read: the application object, its platform checked, and the
// screens. Returns the program's exit status.
int playGame(int &argc, char **argv, RandomSource &random);
