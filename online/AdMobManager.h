#pragma once

#include <string>

#include "core/AdvertFront.h"
#include "engine/ads/AdService.h"
#include "engine/ads/AdSubscription.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;

// The twelve advert unit identifiers, read from the deployment settings: the
// plain set, the international set and a third set that nothing reads.
struct AdUnitIds {
    std::string Android_Banner;
    std::string AndroidE_Banner;
    std::string ios_Banner;
    std::string Android_Interstitial;
    std::string AndroidE_Interstitial;
    std::string ios_Interstitial;
    std::string Android_Reward1;
    std::string AndroidE_Reward1;
    std::string ios_Reward1;
    std::string Android_Reward2;
    std::string AndroidE_Reward2;
    std::string ios_Reward2;

    static AdUnitIds fromSettings();
};

// The banner and the interstitial, one each for the whole game, whichever
// front made them. Kept as a service of the game so a new game starts empty.
// A replaced banner is hidden and destroyed; a replaced interstitial that was
// shown may still be open, so it is destroyed when it closes (or at the next
// replacement, whichever comes first).
struct SharedAdverts {
    engine::AdHandle bannerView;
    engine::AdHandle interstitial;
    // Whether the banner was last asked to show, and the interstitial asked to show since it was made.
    bool bannerShown = false;
    bool interstitialShown = false;
    engine::AdHandle closingInterstitial;
    engine::AdSubscription closingInterstitialClosed;
};

// A scene's front to the advertising service. Its start initialises the
// service and requests the interstitial, a hidden banner and two rewarded
// adverts; afterwards it shows and hides them when the scene switcher asks.
// Rewarded adverts grant nothing. Without an advertising service every call
// does nothing.
class AdMobManager : public AdvertFront {
public:
    engine::Weak<DataObject> DO;
    engine::AdHandle rewardedAd1;
    engine::AdHandle rewardedAd2;

    void start() override;

    void Reset() override;
    void RequestInterstitial();
    void RequestBanner();
    void RequestReward1();
    void RequestReward2();

    void showBanner() override;
    void hideBanner() override;
    void showIt() override;
    void showReward1();
    void showReward2();
    void getRewardAd() override;
    void DestroyAdMob();

    void HandleAdClosed(const engine::AdEvent& args);
    void HandleRewardedAdLoaded(const engine::AdEvent& args);
    void HandleRewardedAdFailedToLoad(const engine::AdEvent& args);
    void HandleRewardedAdOpening(const engine::AdEvent& args);
    void HandleRewardedAdFailedToShow(const engine::AdEvent& args);
    void HandleUserEarnedReward(const engine::AdEvent& args);
    void HandleRewardedAdClosed(const engine::AdEvent& args);

    static void describe(engine::TypeBuilder<AdMobManager>& t);

private:
    engine::AdService* service() const;
    SharedAdverts* shared() const;
    bool international() const;
    // Routes one rewarded advert's events to the handlers.
    void onRewardedEvent(const engine::AdEvent& args);
    void systemLog(const std::string& entry);
    void releaseInterstitial(engine::AdService& ads, SharedAdverts& adverts);
    void requestReward(engine::AdHandle& handle, engine::AdSubscription& events, const std::string& plainId,
                       const std::string& internationalId);
    void showReward(engine::AdHandle& handle, const char* name, void (AdMobManager::*request)());

    engine::AdSubscription initialised_;
    engine::AdSubscription interstitialClosed_;
    engine::AdSubscription reward1Events_;
    engine::AdSubscription reward2Events_;
};


