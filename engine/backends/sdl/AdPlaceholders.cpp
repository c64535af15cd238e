/*
 * Turns the adverts that a LocalAdService reports as showing into canvas rectangles, labels and a
 * drawing order. The service is looked up afresh on each call, and shownAdverts(), on which
 * fullScreenAdvertOpen() rests, gives an empty list when there is none.
 */
#include "engine/backends/sdl/AdPlaceholders.h"

#include <algorithm>

#include "engine/scene/Game.h"

namespace engine {

namespace {

constexpr float kBannerHeight = 50.0f;  // a phone banner is 320 x 50
constexpr float kCloseSize = 44.0f;
constexpr float kCloseMargin = 8.0f;

}  // namespace

Rect adBannerRect(BannerPosition position) {
    // As y grows upwards, the top strip starts one banner height below the canvas's upper edge.
    const float y = position == BannerPosition::Top ? kCanvasHeight - kBannerHeight : 0.0f;
    return {0.0f, y, kCanvasWidth, kBannerHeight};
}

Rect adCloseRect() {
    return {kCanvasWidth - kCloseSize - kCloseMargin, kCanvasHeight - kCloseSize - kCloseMargin, kCloseSize, kCloseSize};
}

std::string adLabel(const AdView& view) {
    switch (view.kind) {
        case AdKind::Banner: return "Advert: " + view.unitId;
        case AdKind::Interstitial: return "Advert (interstitial)";
        case AdKind::Rewarded: return "Advert (rewarded)";
    }
    return "Advert";
}

LocalAdService* localAdService(const Game& game) {
    // The service in use first; a stand-in provided on its own second.
    if (auto* local = dynamic_cast<LocalAdService*>(game.service<AdService>())) return local;
    return game.service<LocalAdService>();
}

std::vector<AdView> shownAdverts(const Game& game) {
    const LocalAdService* service = localAdService(game);
    if (!service) return {};
    std::vector<AdView> views = service->visibleAdverts();
    // Stable, so adverts keep their id order within each group; with banners first, a full-screen
    // panel drawn in this order lies over them.
    std::stable_partition(views.begin(), views.end(), [](const AdView& v) { return v.kind == AdKind::Banner; });
    return views;
}

bool fullScreenAdvertOpen(const Game& game) {
    const std::vector<AdView> views = shownAdverts(game);
    return std::any_of(views.begin(), views.end(), [](const AdView& v) { return v.kind != AdKind::Banner; });
}

}  // namespace engine
