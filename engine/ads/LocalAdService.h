#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdService.h"

namespace engine {

// How the stand-in treats one advert unit.
struct AdUnitBehaviour {
    int loadFrames = 0;     // delivery points until a load completes; 0: at once
    std::string loadError;  // not empty: every load fails with this message
    std::string showError;  // not empty: every show fails with this message
    // A shown interstitial or rewarded advert closes by itself at this
    // delivery point after the show (0: at once); -1: only closeFullScreen().
    int closeAfterFrames = -1;
    AdReward reward{"coin", 1.0};
};

// A shown advert, for the desktop front end's placeholders.
struct AdView {
    AdHandle ad;
    AdKind kind = AdKind::Banner;
    std::string unitId;
    BannerPosition position = BannerPosition::Bottom;  // banners
};

// One call made on the service, for tests ("load" of "Android_Banner").
struct AdCall {
    std::string operation;
    std::string unitId;  // empty for initialize and for unknown handles
    friend bool operator==(const AdCall&, const AdCall&) = default;
};

// The advertising service of desktop builds and tests: no network, nothing
// random. Loads complete or fail as each unit is configured; shows only set
// visible flags (the desktop front end draws a labelled strip or a full-screen
// placeholder with a close control); every call is recorded.
//
// Showing an interstitial that has not loaded does nothing. A shown
// interstitial or rewarded advert closes after its unit's closeAfterFrames or
// on closeFullScreen(); a rewarded one reports opening when shown and, on
// closing, the earned reward and then closed. An advert is spent once shown.
class LocalAdService final : public AdService {
public:
    AdSubscription initialize(std::function<void()> onComplete) override;

    AdHandle createBanner(std::string_view unitId, BannerPosition position = BannerPosition::Bottom) override;
    AdHandle createInterstitial(std::string_view unitId) override;
    AdHandle createRewarded(std::string_view unitId) override;

    void load(AdHandle ad, const AdRequest& request = {}) override;
    bool isLoaded(AdHandle ad) const override;
    void show(AdHandle ad) override;
    void hide(AdHandle ad) override;
    void destroy(AdHandle ad) override;

    AdSubscription subscribe(AdHandle ad, AdEventHandler handler) override;

    // Counts one frame: pending loads and open adverts move on, then every
    // event queued before this call is delivered.
    void deliverEvents() override;

    // Configuration.
    void setUnitBehaviour(std::string_view unitId, AdUnitBehaviour behaviour);
    void setDefaultBehaviour(AdUnitBehaviour behaviour);

    // What the desktop front end draws and its close control.
    std::vector<AdView> visibleAdverts() const;
    bool isVisible(AdHandle ad) const;
    // Closes the open interstitial or rewarded advert; false when none is open.
    bool closeFullScreen();

    // Inspection for tests.
    bool exists(AdHandle ad) const;
    std::string unitOf(AdHandle ad) const;
    bool initialized() const { return initialized_; }
    const std::vector<AdCall>& calls() const { return calls_; }
    // Calls of `operation`, on `unitId` only when it is not empty.
    int callCount(std::string_view operation, std::string_view unitId = {}) const;
    void clearCalls() { calls_.clear(); }
    std::size_t queuedEventCount() const { return queue_.size(); }

private:
    enum class LoadState { Idle, Loading, Loaded, Failed };

    struct Advert {
        AdKind kind = AdKind::Banner;
        std::string unitId;
        BannerPosition position = BannerPosition::Bottom;
        LoadState load = LoadState::Idle;
        int loadFramesLeft = 0;
        bool shown = false;  // banner: show asked; full screen: open
        int closeFramesLeft = -1;
    };
    struct Subscriber {
        AdHandle ad;  // empty: an initialisation callback
        AdEventHandler onEvent;
        std::function<void()> onInitialized;
        std::shared_ptr<bool> live;
    };
    struct Queued {
        AdEvent event;
        std::shared_ptr<Subscriber> only;  // set for an initialisation completion
    };

    Advert* find(AdHandle ad);
    const Advert* find(AdHandle ad) const;
    AdHandle create(AdKind kind, std::string_view unitId, BannerPosition position);
    const AdUnitBehaviour& behaviourOf(const std::string& unitId) const;
    void record(std::string_view operation, AdHandle ad) const;
    void queue(AdEventKind kind, AdHandle ad, std::string message = {}, AdReward reward = {});
    void finishLoad(AdHandle ad, Advert& advert);
    void close(AdHandle ad, Advert& advert);

    std::map<std::uint32_t, Advert> adverts_;
    std::uint32_t nextId_ = 1;
    std::vector<std::shared_ptr<Subscriber>> subscribers_;
    std::vector<Queued> queue_;
    std::map<std::string, AdUnitBehaviour, std::less<>> behaviours_;
    AdUnitBehaviour defaultBehaviour_;
    bool initialized_ = false;
    mutable std::vector<AdCall> calls_;
};

}  // namespace engine
