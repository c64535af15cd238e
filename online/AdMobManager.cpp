/*
 * Keeps a scene supplied with a banner, an interstitial and two rewarded adverts. start requests
 * all four, the show methods put them on screen, and a closing event leads to the next request.
 * The banner and interstitial handles live in SharedAdverts, a service of the game, so a manager
 * in a later scene finds what an earlier one left; the rewarded handles belong to the component
 * itself. Without an advert service the request and show methods do nothing.
 */
#include "online/AdMobManager.h"
#include "online/AdvertComponents.h"

#include <memory>

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "engine/Log.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

// The values are matched to the fields by position alone, and all are texts, so a swapped pair
// would compile and request the wrong advert. A key absent from the settings gives an empty id.
AdUnitIds AdUnitIds::fromSettings() {
    const engine::DeploymentSettings& settings = DataConst::deployment();
    const auto id = [&](const char* key) { return settings.text(key, ""); };
    return {id("Android_Banner"),       id("AndroidE_Banner"),       id("ios_Banner"),
            id("Android_Interstitial"), id("AndroidE_Interstitial"), id("ios_Interstitial"),
            id("Android_Reward1"),      id("AndroidE_Reward1"),      id("ios_Reward1"),
            id("Android_Reward2"),      id("AndroidE_Reward2"),      id("ios_Reward2")};
}

engine::AdService* AdMobManager::service() const { return game().service<engine::AdService>(); }

// The first caller creates the record and hands it to the game; later calls, from other managers
// too, get that same one.
SharedAdverts* AdMobManager::shared() const {
    engine::Game& g = game();
    if (!g.service<SharedAdverts>()) g.provide(std::make_shared<SharedAdverts>());
    return g.service<SharedAdverts>();
}

bool AdMobManager::international() const { return DO && DO->international_mode != 0; }

void AdMobManager::start() { Reset(); }

void AdMobManager::Reset() {
    // Looked up before the requests because international() reads it to choose the ad units; while
    // it is null the plain ids are used.
    DO = engine::Weak<DataObject>(game().find<DataObject>());
    engine::AdService* ads = service();
    if (!ads) return;
    // Every scene start initialises again; the completion needs no answer.
    initialised_ = ads->initialize([] {});
    RequestInterstitial();
    RequestBanner();
    RequestReward1();
    RequestReward2();
}

void AdMobManager::RequestInterstitial() {
    engine::AdService* ads = service();
    if (!ads) return;
    const AdUnitIds ids = AdUnitIds::fromSettings();
    const std::string& unit = international() ? ids.AndroidE_Interstitial : ids.Android_Interstitial;
    engine::Log::write("RequestInterstitial_adUnitId:Android");
    SharedAdverts* adverts = shared();
    // Must come before the new handle is stored and interstitialShown is cleared, since both still
    // describe the old advert that is being let go.
    releaseInterstitial(*ads, *adverts);
    adverts->interstitial = ads->createInterstitial(unit);
    adverts->interstitialShown = false;
    ads->load(adverts->interstitial, engine::AdRequest{});
    interstitialClosed_ = ads->subscribe(adverts->interstitial, [this](const engine::AdEvent& args) {
        if (alive() && args.kind == engine::AdEventKind::Closed) HandleAdClosed(args);
    });
}

// Replaces the shared banner but keeps its visibility. `wanted` is copied early because hideBanner
// clears bannerShown: for a visible banner the flag goes from true to false and back to true
// through showBanner. Read after the hide, it would be false and the banner would vanish at each
// new request.
void AdMobManager::RequestBanner() {
    engine::AdService* ads = service();
    if (!ads) return;
    const AdUnitIds ids = AdUnitIds::fromSettings();
    const std::string& unit = international() ? ids.AndroidE_Banner : ids.Android_Banner;
    engine::Log::write("RequestBanner_adUnitId:Android");
    SharedAdverts* adverts = shared();
    // A screen that asked for the banner before this front started keeps one on screen: the new one.
    const bool wanted = adverts->bannerShown;
    if (!adverts->bannerView.empty()) {
        ads->hide(adverts->bannerView);
        ads->destroy(adverts->bannerView);
    }
    adverts->bannerView = ads->createBanner(unit, engine::BannerPosition::Bottom);
    ads->load(adverts->bannerView, engine::AdRequest{});
    // A banner stays hidden from its load until it is asked for.
    hideBanner();
    if (wanted) showBanner();
}

// Empties the shared interstitial slot. An advert that was never shown is destroyed at once; a
// shown one is parked in closingInterstitial until it closes. There is one parking place: if A is
// parked and B has been shown too, the next release destroys A and parks B.
void AdMobManager::releaseInterstitial(engine::AdService& ads, SharedAdverts& adverts) {
    if (adverts.interstitial.empty()) return;
    const engine::AdHandle old = adverts.interstitial;
    adverts.interstitial = {};
    if (!adverts.interstitialShown) {
        ads.destroy(old);
        return;
    }
    // Shown, so perhaps still open in front of the player: it goes when it closes.
    if (!adverts.closingInterstitial.empty()) ads.destroy(adverts.closingInterstitial);
    adverts.closingInterstitial = old;
    // The callback captures the service and the handle by value and not this component, which may
    // be gone with its scene by the time the player closes the advert. The subscription is kept in
    // the shared record for the same reason.
    engine::AdService* service = &ads;
    adverts.closingInterstitialClosed = ads.subscribe(old, [service, old](const engine::AdEvent& args) {
        if (args.kind == engine::AdEventKind::Closed) service->destroy(old);
    });
}

// Serves both rewarded slots through the references it is given. It subscribes before loading
// because Loaded and FailedToLoad are among the events handled; an answer that came during load
// would otherwise be missed.
void AdMobManager::requestReward(engine::AdHandle& handle, engine::AdSubscription& events,
                                 const std::string& plainId, const std::string& internationalId) {
    engine::AdService* ads = service();
    if (!ads) return;
    handle = ads->createRewarded(international() ? internationalId : plainId);
    events = ads->subscribe(handle, [this](const engine::AdEvent& args) {
        if (alive()) onRewardedEvent(args);
    });
    ads->load(handle, engine::AdRequest{});
}

void AdMobManager::RequestReward1() {
    const AdUnitIds ids = AdUnitIds::fromSettings();
    requestReward(rewardedAd1, reward1Events_, ids.Android_Reward1, ids.AndroidE_Reward1);
}

void AdMobManager::RequestReward2() {
    const AdUnitIds ids = AdUnitIds::fromSettings();
    requestReward(rewardedAd2, reward2Events_, ids.Android_Reward2, ids.AndroidE_Reward2);
}

// bannerShown is what the next RequestBanner reads to decide whether its new banner appears.
// Before a first banner exists nothing is recorded.
void AdMobManager::showBanner() {
    engine::AdService* ads = service();
    if (!ads || shared()->bannerView.empty()) return;
    ads->show(shared()->bannerView);
    shared()->bannerShown = true;
    engine::Log::write("bannerView.Show()");
}

void AdMobManager::hideBanner() {
    engine::AdService* ads = service();
    if (!ads || shared()->bannerView.empty()) return;
    ads->hide(shared()->bannerView);
    shared()->bannerShown = false;
}

void AdMobManager::showIt() {
    engine::AdService* ads = service();
    if (!ads || shared()->interstitial.empty()) return;
    // Shown whether or not it has loaded: the service ignores one that has not.
    ads->show(shared()->interstitial);
    // Records that showing was asked for, not that the advert appeared; releaseInterstitial then
    // parks it instead of destroying it at once.
    shared()->interstitialShown = true;
    engine::Log::write("interstitial.Show()");
}

// `request` is the method that refills the same slot. A first call on an unready advert logs
// "showReward1:False" and requests one; a call after it has loaded logs "showReward1:True" and
// shows it.
void AdMobManager::showReward(engine::AdHandle& handle, const char* name, void (AdMobManager::*request)()) {
    engine::AdService* ads = service();
    if (!ads) return;
    const bool loaded = !handle.empty() && ads->isLoaded(handle);
    systemLog(std::string(name) + ":" + (loaded ? "True" : "False"));
    // One that was not ready is requested anew and shown by a later call.
    if (!loaded) {
        (this->*request)();
        return;
    }
    ads->show(handle);
}

void AdMobManager::showReward1() { showReward(rewardedAd1, "showReward1", &AdMobManager::RequestReward1); }

void AdMobManager::showReward2() { showReward(rewardedAd2, "showReward2", &AdMobManager::RequestReward2); }

// Checks each slot on its own, so an advert that is loaded and waiting is kept while the other is
// requested.
void AdMobManager::getRewardAd() {
    engine::AdService* ads = service();
    if (!ads) return;
    if (rewardedAd1.empty() || !ads->isLoaded(rewardedAd1)) RequestReward1();
    if (rewardedAd2.empty() || !ads->isLoaded(rewardedAd2)) RequestReward2();
}

void AdMobManager::DestroyAdMob() { game().destroy(gameObject()); }

void AdMobManager::HandleAdClosed(const engine::AdEvent&) {
    if (engine::AdService* ads = service()) ads->destroy(shared()->interstitial);
    // Emptied before the new request, or releaseInterstitial would take the closed advert for one
    // still open and park it to wait for another closing.
    shared()->interstitial = {};
    RequestInterstitial();
    engine::Log::write("HandleAdClosed");
}

// Both rewarded slots report here and the handlers are not told which one sent the event, which is
// why closing checks both through getRewardAd.
void AdMobManager::onRewardedEvent(const engine::AdEvent& args) {
    switch (args.kind) {
    case engine::AdEventKind::Loaded: HandleRewardedAdLoaded(args); break;
    case engine::AdEventKind::FailedToLoad: HandleRewardedAdFailedToLoad(args); break;
    case engine::AdEventKind::Opening: HandleRewardedAdOpening(args); break;
    case engine::AdEventKind::FailedToShow: HandleRewardedAdFailedToShow(args); break;
    case engine::AdEventKind::EarnedReward: HandleUserEarnedReward(args); break;
    case engine::AdEventKind::Closed: HandleRewardedAdClosed(args); break;
    }
}

void AdMobManager::HandleRewardedAdLoaded(const engine::AdEvent&) {
    engine::Log::write("HandleRewardedAdLoaded event received");
}

void AdMobManager::HandleRewardedAdFailedToLoad(const engine::AdEvent& args) {
    engine::Log::write("HandleRewardedAdFailedToLoad event received with message: " + args.message);
    systemLog("LoadError:" + args.message);
}

void AdMobManager::HandleRewardedAdOpening(const engine::AdEvent&) {
    engine::Log::write("HandleRewardedAdOpening event received");
}

void AdMobManager::HandleRewardedAdFailedToShow(const engine::AdEvent& args) {
    engine::Log::write("HandleRewardedAdFailedToShow event received with message: " + args.message);
    systemLog("ShowError:" + args.message);
}

// Watching a rewarded advert earns nothing.
void AdMobManager::HandleUserEarnedReward(const engine::AdEvent&) {}

void AdMobManager::HandleRewardedAdClosed(const engine::AdEvent&) {
    getRewardAd();
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->adHideAll();
    engine::Log::write("Reward Closed");
}

// Looks the DataObject up again when the weak reference is empty, as before Reset or after the
// object has gone. If there is still none, the entry is dropped.
void AdMobManager::systemLog(const std::string& entry) {
    if (!DO) DO = engine::Weak<DataObject>(game().find<DataObject>());
    if (DO) FunctionScript::addSystemLog(*DO, entry);
}

// The quoted names are plain text and do not follow a rename of the C++ methods.
void AdMobManager::describe(engine::TypeBuilder<AdMobManager>& t) {
    t.method("Reset", &AdMobManager::Reset)
        .method("showBanner", &AdMobManager::showBanner)
        .method("hideBanner", &AdMobManager::hideBanner)
        .method("showIt", &AdMobManager::showIt)
        .method("showReward1", &AdMobManager::showReward1)
        .method("showReward2", &AdMobManager::showReward2)
        .method("getRewardAd", &AdMobManager::getRewardAd)
        .method("DestroyAdMob", &AdMobManager::DestroyAdMob);
}

void registerAdvertComponents(engine::ComponentRegistry& registry) {
    registry.add<AdMobManager>("AdMobManager", &AdMobManager::describe);
}
