/*
 * Connects an advertising service to the game through a small frame service that passes each
 * deliver call on to deliverEvents. Installing again first takes the previous one out of the frame
 * services.
 */
#include "engine/scene/AdDelivery.h"

#include "engine/ads/LocalAdService.h"

namespace engine {
namespace {

class AdDelivery : public FrameService {
public:
    explicit AdDelivery(std::shared_ptr<AdService> service) : service_(std::move(service)) {}
    void deliver(Game&) override { service_->deliverEvents(); }

private:
    std::shared_ptr<AdService> service_;
};

}  // namespace

void installAdService(Game& game, std::shared_ptr<AdService> service) {
    if (auto* old = game.service<AdDelivery>()) game.removeService(old);
    if (auto local = std::dynamic_pointer_cast<LocalAdService>(service)) game.provide<LocalAdService>(local);
    auto delivery = std::make_shared<AdDelivery>(service);
    game.provide<AdService>(std::move(service));
    // Takes the raw pointer, so it must precede the move that empties `delivery`.
    game.addService(delivery.get());
    game.provide<AdDelivery>(std::move(delivery));
}

}  // namespace engine
