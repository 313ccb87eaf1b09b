// The game as it starts, but with the draws of a fixed seed, so that the
// Windows edition under Wine and the desktop edition can be played alike and
// their screens compared. Usage: ponorika-seeded SEED
#include "gamesession.h"
#include "seededrandom.h"

#include <cstdlib>

int main(int argc, char *argv[]) {
    SeededRandom random(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1);
    return playGame(argc, argv, random);
}
