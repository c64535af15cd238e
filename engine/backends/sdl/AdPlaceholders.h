#pragma once

#include <string>
#include <vector>

#include "engine/ads/LocalAdService.h"
#include "engine/scene/Math.h"

namespace engine {

class Game;

// Where the advert stand-in's placeholders sit on the canvas (y up): a
// banner strip along the bottom or top edge, a full-screen panel for
// interstitial and rewarded adverts with a close control in its top-right
// corner.
Rect adBannerRect(BannerPosition position);
Rect adCloseRect();
// "Advert: <unit>" for banners, "Advert (interstitial)" / "Advert (rewarded)" otherwise.
std::string adLabel(const AdView& view);

// The game's advert stand-in, or null when it uses another service or none.
LocalAdService* localAdService(const Game& game);
// The adverts to draw now, banners first.
std::vector<AdView> shownAdverts(const Game& game);
bool fullScreenAdvertOpen(const Game& game);

}  // namespace engine
