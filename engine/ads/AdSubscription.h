#pragma once

#include <memory>
#include <utility>

namespace engine {

// Keeps one advert subscription (or an initialisation callback) alive. When
// the token dies, with its owner, nothing more is delivered to the handler,
// whichever of the token and the service goes first. Move-only.
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    ~AdSubscription() { cancel(); }

    AdSubscription(AdSubscription&&) noexcept = default;
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            cancel();
            live_ = std::move(other.live_);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;

    void cancel() {
        if (live_) {
            *live_ = false;
            live_.reset();
        }
    }
    bool active() const { return live_ && *live_; }

private:
    std::shared_ptr<bool> live_;
};

}  // namespace engine
