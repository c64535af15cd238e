#pragma once

#include <map>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/scene/Sprite.h"

namespace engine {

class TextCache;

// One texture per sprite bank entry: the picture under
// <assets>/sprites/<bank>/<index>.png when there is one, else the entry's
// labelled placeholder. Made on first use, kept for the run.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string assetsDirectory, TextCache& text);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null for "no sprite".
    SDL_Texture* texture(const Sprite& sprite);

private:
    SDL_Texture* loadFile(const Sprite& sprite);
    SDL_Texture* makePlaceholder(const Sprite& sprite);

    SDL_Renderer* renderer_;
    std::string assets_;
    TextCache& text_;
    std::map<std::pair<std::string, int>, SDL_Texture*> textures_;
};

}  // namespace engine
