/*
 * Plays an advertising service in memory: adverts sit in a map by handle id, calls change their
 * state at once, and whatever a handler should hear goes into queue_. deliverEvents() is the
 * clock: it counts waiting loads and timed closings down by one, then hands out the queued events,
 * so without it no handler runs. Each subscriber shares a bool with the token its caller holds,
 * and a dead token silences the handler even for events already queued.
 */
#include "engine/ads/LocalAdService.h"

#include <utility>

namespace engine {

namespace {

constexpr const char* kNotLoaded = "The advert has not loaded yet.";
constexpr const char* kAlreadyOpen = "Another advert is already open.";

}  // namespace

const char* adEventKindName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "Loaded";
        case AdEventKind::FailedToLoad:
            return "FailedToLoad";
        case AdEventKind::Opening:
            return "Opening";
        case AdEventKind::FailedToShow:
            return "FailedToShow";
        case AdEventKind::EarnedReward:
            return "EarnedReward";
        case AdEventKind::Closed:
            return "Closed";
    }
    return "";
}

// --- bookkeeping ------------------------------------------------------------

LocalAdService::Advert* LocalAdService::find(AdHandle ad) {
    // The pointer stays good while other adverts come and go, since a map does not move its
    // elements; erasing this advert ends it.
    const auto it = adverts_.find(ad.id);
    return it == adverts_.end() ? nullptr : &it->second;
}

const LocalAdService::Advert* LocalAdService::find(AdHandle ad) const {
    const auto it = adverts_.find(ad.id);
    return it == adverts_.end() ? nullptr : &it->second;
}

// Looks the unit up at the moment of the call, so the create methods record after they insert and
// destroy() before it erases; otherwise the unit would be logged as empty.
void LocalAdService::record(std::string_view operation, AdHandle ad) const {
    const Advert* advert = find(ad);
    calls_.push_back({std::string(operation), advert ? advert->unitId : std::string()});
}

// Asked anew at load, at completion, at show and at close, so a behaviour set between two of these
// steps already applies to the later one.
const AdUnitBehaviour& LocalAdService::behaviourOf(const std::string& unitId) const {
    const auto it = behaviours_.find(unitId);
    return it == behaviours_.end() ? defaultBehaviour_ : it->second;
}

void LocalAdService::queue(AdEventKind kind, AdHandle ad, std::string message, AdReward reward) {
    queue_.push_back({AdEvent{kind, ad, std::move(message), std::move(reward)}, nullptr});
}

void LocalAdService::setUnitBehaviour(std::string_view unitId, AdUnitBehaviour behaviour) {
    behaviours_.insert_or_assign(std::string(unitId), std::move(behaviour));
}

void LocalAdService::setDefaultBehaviour(AdUnitBehaviour behaviour) {
    defaultBehaviour_ = std::move(behaviour);
}

// As an empty unitId counts the calls on all units, calls recorded with an empty unit cannot be
// counted apart.
int LocalAdService::callCount(std::string_view operation, std::string_view unitId) const {
    int count = 0;
    for (const AdCall& call : calls_) {
        if (call.operation == operation && (unitId.empty() || call.unitId == unitId)) ++count;
    }
    return count;
}

bool LocalAdService::exists(AdHandle ad) const { return find(ad) != nullptr; }

std::string LocalAdService::unitOf(AdHandle ad) const {
    const Advert* advert = find(ad);
    return advert ? advert->unitId : std::string();
}

// --- the service ----------------------------------------------------------------

AdSubscription LocalAdService::initialize(std::function<void()> onComplete) {
    calls_.push_back({"initialize", {}});
    auto live = std::make_shared<bool>(true);
    // This subscriber does not join subscribers_: the queue entry alone owns it, and it goes away
    // with the batch that runs it.
    auto subscriber = std::make_shared<Subscriber>(Subscriber{{}, {}, std::move(onComplete), live});
    queue_.push_back({AdEvent{}, subscriber});
    return AdSubscription(std::move(live));
}

// Ids count up from 1 and a destroyed advert's id is not handed out again, so an old handle finds
// nothing rather than a newer advert.
AdHandle LocalAdService::create(AdKind kind, std::string_view unitId, BannerPosition position) {
    const AdHandle ad{nextId_++};
    Advert advert;
    advert.kind = kind;
    advert.unitId = std::string(unitId);
    advert.position = position;
    adverts_.emplace(ad.id, std::move(advert));
    return ad;
}

AdHandle LocalAdService::createBanner(std::string_view unitId, BannerPosition position) {
    const AdHandle ad = create(AdKind::Banner, unitId, position);
    record("createBanner", ad);
    return ad;
}

AdHandle LocalAdService::createInterstitial(std::string_view unitId) {
    const AdHandle ad = create(AdKind::Interstitial, unitId, BannerPosition::Bottom);
    record("createInterstitial", ad);
    return ad;
}

AdHandle LocalAdService::createRewarded(std::string_view unitId) {
    const AdHandle ad = create(AdKind::Rewarded, unitId, BannerPosition::Bottom);
    record("createRewarded", ad);
    return ad;
}

// An open full-screen advert ignores a load. A banner may load again while shown, and is then out
// of sight until the load completes, because isVisible() asks for Loaded. Loading twice restarts
// the countdown.
void LocalAdService::load(AdHandle ad, const AdRequest&) {
    record("load", ad);
    Advert* advert = find(ad);
    if (!advert || (advert->shown && advert->kind != AdKind::Banner)) return;
    advert->load = LoadState::Loading;
    advert->loadFramesLeft = behaviourOf(advert->unitId).loadFrames;
    // With loadFrames at 0 the outcome is settled before load() returns, and isLoaded() can be
    // true at once, while the event still waits for deliverEvents().
    if (advert->loadFramesLeft <= 0) finishLoad(ad, *advert);
}

// Both branches leave Loading, which is what stops deliverEvents() from counting this load down
// again.
void LocalAdService::finishLoad(AdHandle ad, Advert& advert) {
    const AdUnitBehaviour& behaviour = behaviourOf(advert.unitId);
    if (behaviour.loadError.empty()) {
        advert.load = LoadState::Loaded;
        queue(AdEventKind::Loaded, ad);
    } else {
        advert.load = LoadState::Failed;
        queue(AdEventKind::FailedToLoad, ad, behaviour.loadError);
    }
}

bool LocalAdService::isLoaded(AdHandle ad) const {
    record("isLoaded", ad);
    const Advert* advert = find(ad);
    return advert && advert->load == LoadState::Loaded;
}

// The refusals of a full-screen advert leave its state alone, so a loaded one stays loaded and can
// be shown later.
void LocalAdService::show(AdHandle ad) {
    record("show", ad);
    Advert* advert = find(ad);
    if (!advert) return;
    if (advert->kind == AdKind::Banner) {
        advert->shown = true;  // appears once loaded
        return;
    }
    if (advert->shown) return;
    const AdUnitBehaviour& behaviour = behaviourOf(advert->unitId);
    if (advert->load != LoadState::Loaded) {
        // An interstitial that is not ready is simply not shown.
        if (advert->kind == AdKind::Rewarded) queue(AdEventKind::FailedToShow, ad, kNotLoaded);
        return;
    }
    if (!behaviour.showError.empty()) {
        queue(AdEventKind::FailedToShow, ad, behaviour.showError);
        return;
    }
    // The advert itself cannot match, as its own shown was ruled out above. This loop keeps at
    // most one full-screen advert open, which closeFullScreen() counts on when it stops at the
    // first.
    for (const auto& [id, other] : adverts_) {
        if (other.kind != AdKind::Banner && other.shown) {
            queue(AdEventKind::FailedToShow, ad, kAlreadyOpen);
            return;
        }
    }
    advert->shown = true;
    advert->load = LoadState::Idle;  // spent: a new load is needed for another showing
    // With 2 the advert closes in the second deliverEvents() after the show, with 1 in the first;
    // -1 fails the > 0 test there and stays open.
    advert->closeFramesLeft = behaviour.closeAfterFrames;
    queue(AdEventKind::Opening, ad);
    // Comes after Opening is queued, since close() puts the reward and Closed behind it.
    if (behaviour.closeAfterFrames == 0) close(ad, *advert);
}

void LocalAdService::hide(AdHandle ad) {
    record("hide", ad);
    Advert* advert = find(ad);
    if (advert && advert->kind == AdKind::Banner) advert->shown = false;
}

// Destroying an open advert queues no Closed and no reward, and lets another full-screen advert
// open.
void LocalAdService::destroy(AdHandle ad) {
    record("destroy", ad);
    adverts_.erase(ad.id);  // its queued events are dropped at delivery
}

// The reward is queued first, so handlers hear of it before Closed. The advert stays in the map,
// Idle since show(), and can be loaded again.
void LocalAdService::close(AdHandle ad, Advert& advert) {
    advert.shown = false;
    advert.closeFramesLeft = -1;
    if (advert.kind == AdKind::Rewarded) {
        queue(AdEventKind::EarnedReward, ad, {}, behaviourOf(advert.unitId).reward);
    }
    queue(AdEventKind::Closed, ad);
}

bool LocalAdService::closeFullScreen() {
    for (auto& [id, advert] : adverts_) {
        if (advert.kind != AdKind::Banner && advert.shown) {
            close(AdHandle{id}, advert);
            return true;
        }
    }
    return false;
}

AdSubscription LocalAdService::subscribe(AdHandle ad, AdEventHandler handler) {
    auto live = std::make_shared<bool>(true);
    subscribers_.push_back(std::make_shared<Subscriber>(Subscriber{ad, std::move(handler), {}, live}));
    return AdSubscription(std::move(live));
}

void LocalAdService::deliverEvents() {
    // Runs before the queue is taken, so a load or closing that falls due is announced in this
    // same call. finishLoad() and close() change adverts in place, which keeps the walk over the
    // map valid.
    for (auto& [id, advert] : adverts_) {
        if (advert.load == LoadState::Loading && --advert.loadFramesLeft <= 0)
            finishLoad(AdHandle{id}, advert);
        if (advert.shown && advert.closeFramesLeft > 0 && --advert.closeFramesLeft == 0)
            close(AdHandle{id}, advert);
    }

    // Events that handlers cause now wait for the next delivery point.
    const std::vector<Queued> batch = std::exchange(queue_, {});
    for (const Queued& item : batch) {
        if (item.only) {
            // Set even when the token has died; only the callback is skipped.
            initialized_ = true;
            if (*item.only->live && item.only->onInitialized) item.only->onInitialized();
            continue;
        }
        // An advert destroyed before its event's turn reports no more; one
        // destroyed by a handler of this very event still reaches the rest.
        if (!exists(item.event.ad)) continue;
        // Index loop: handlers may subscribe while we walk.
        const std::size_t count = subscribers_.size();
        // With the count fixed beforehand, a handler added during this event first hears the next
        // one, which may be in the same batch.
        for (std::size_t i = 0; i < count; ++i) {
            // A copy, not a reference: a handler that subscribes can make the vector move its
            // elements.
            const std::shared_ptr<Subscriber> subscriber = subscribers_[i];
            // live is read just before each handler, so one handler can silence a later one for
            // the same event.
            if (*subscriber->live && subscriber->ad == item.event.ad && subscriber->onEvent) {
                subscriber->onEvent(item.event);
            }
        }
    }
    // Dead entries go only after the walk, as erasing them earlier would shift the indexes in use.
    std::erase_if(subscribers_, [](const std::shared_ptr<Subscriber>& s) { return !*s->live; });
}

}  // namespace engine

namespace engine {

std::vector<AdView> LocalAdService::visibleAdverts() const {
    std::vector<AdView> views;
    for (const auto& [id, advert] : adverts_) {
        if (isVisible(AdHandle{id}))
            views.push_back({AdHandle{id}, advert.kind, advert.unitId, advert.position});
    }
    return views;
}

// A banner needs both show() and a finished load. A full-screen advert gives up Loaded when it
// opens, so its shown flag alone decides.
bool LocalAdService::isVisible(AdHandle ad) const {
    const Advert* advert = find(ad);
    if (!advert || !advert->shown) return false;
    return advert->kind != AdKind::Banner || advert->load == LoadState::Loaded;
}

}  // namespace engine
