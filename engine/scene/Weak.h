#pragma once

#include <memory>

namespace engine {

// The flag an object or component shares with every weak reference to it:
// it turns false the moment the owner is destroyed, even though the memory
// is only freed at the end of the frame.
using LifeFlag = std::shared_ptr<bool>;

// A weak reference that tests false once its target is destroyed. It shares
// the target's life flag (not the target): testing it is a plain read, which
// matters where hundreds of copies are checked every frame.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) {
            target_ = target;
            life_ = target->lifeFlag();
        }
    }
    template <typename U>
    Weak(const Weak<U>& other) : target_(other.target_), life_(other.life_) {}

    bool alive() const { return life_ && *life_; }
    T* get() const { return alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }
    // The target without the life test, for a holder that knows it lives.
    T* peek() const { return target_; }
    // Identity, whether alive or not.
    bool refersTo(const T* target) const { return target_ == target && target_ != nullptr; }
    friend bool operator==(const Weak& a, const Weak& b) { return a.target_ == b.target_; }

private:
    template <typename U>
    friend class Weak;
    T* target_ = nullptr;
    std::shared_ptr<const bool> life_;
};

}  // namespace engine
