#pragma once

#include <string>

namespace engine {
class Game;
}

// A slot deep in the story for screenshots: a party of four named heroes of
// several jobs and levels, a named fairy, money, clears and days played, in
// slot 0 of the game's store. Needs the title's persistent objects (it fills
// the live slot state and saves it); the language picks the names.
bool writeStorySlot(engine::Game& game, const std::string& language, std::string& error);
