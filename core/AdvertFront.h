#pragma once

#include "engine/scene/Component.h"

// What the scene switcher asks of a scene's advert front. The front itself
// lives with the cloud service and adverts; the switcher finds it by this type.
class AdvertFront : public engine::Component {
public:
    // Initialises the service and requests the interstitial, a hidden banner
    // and both rewarded adverts.
    virtual void Reset() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Shows the interstitial.
    virtual void showIt() = 0;
    // Requests again each rewarded advert that has not loaded.
    virtual void getRewardAd() = 0;
};
