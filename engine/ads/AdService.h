#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/AdSubscription.h"

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

// One advert object of the service. Ids are never reused, so a handle to a
// destroyed advert stays harmless.
struct AdHandle {
    std::uint32_t id = 0;
    bool empty() const { return id == 0; }
    friend bool operator==(const AdHandle&, const AdHandle&) = default;
};

// An advert request. The game never adds targeting, keywords or extras.
struct AdRequest {};

enum class BannerPosition { Bottom, Top };

struct AdReward {
    std::string type;
    double amount = 0.0;
};

enum class AdEventKind {
    Loaded,
    FailedToLoad,  // message says why
    Opening,
    FailedToShow,  // message says why
    EarnedReward,  // rewarded adverts only
    Closed,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdHandle ad;
    std::string message;
    AdReward reward;
};

using AdEventHandler = std::function<void(const AdEvent&)>;

// The advertising service as the advert front sees it: banners (full screen
// width, height fitted by the service), interstitials and rewarded adverts,
// each created for a unit identifier, loaded, shown and destroyed.
//
// Events (and the end of initialisation) are never delivered from inside a
// call: they wait in a queue until deliverEvents(), which the frame loop
// calls once per frame on the game thread. A handler reaches its advert's
// events only while its subscription token lives.
class AdService {
public:
    virtual ~AdService() = default;

    // May be called again at any time; every call's completion is delivered.
    [[nodiscard]] virtual AdSubscription initialize(std::function<void()> onComplete) = 0;

    virtual AdHandle createBanner(std::string_view unitId,
                                  BannerPosition position = BannerPosition::Bottom) = 0;
    virtual AdHandle createInterstitial(std::string_view unitId) = 0;
    virtual AdHandle createRewarded(std::string_view unitId) = 0;

    virtual void load(AdHandle ad, const AdRequest& request = {}) = 0;
    virtual bool isLoaded(AdHandle ad) const = 0;
    virtual void show(AdHandle ad) = 0;
    // Banners only.
    virtual void hide(AdHandle ad) = 0;
    virtual void destroy(AdHandle ad) = 0;

    [[nodiscard]] virtual AdSubscription subscribe(AdHandle ad, AdEventHandler handler) = 0;

    // The frame's one delivery point.
    virtual void deliverEvents() = 0;
};

const char* adEventKindName(AdEventKind kind);

}  // namespace engine
