#pragma once

#include <memory>

#include "engine/ads/AdService.h"
#include "engine/scene/Game.h"

namespace engine {

// Makes `service` the game's advertising service (`game.service<AdService>()`)
// and delivers its queued events at the advert point of every frame.
void installAdService(Game& game, std::shared_ptr<AdService> service);

}  // namespace engine
