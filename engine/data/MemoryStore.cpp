/*
 * Serves typed values from a working map and copies it to a flushed map when flush succeeds. The
 * getters go through find and valueOr, the setters through write. Writes, removals and keeps share
 * one rule: while writes_fail_ is on or damage_ is set they fail and set
 * write_failed_since_flush_, and that flag makes a later flush drop the whole batch.
 */
#include "engine/data/MemoryStore.h"

#include <string>
#include <type_traits>

namespace engine {
namespace {

template <class T>
T valueOr(const std::variant<int, float, bool, std::string>* value, T fallback) {
    if (value == nullptr) return fallback;
    // The held type must match exactly and nothing is converted: a stored int 3 asked for as a
    // float gives the fallback.
    if (const T* held = std::get_if<T>(value)) return *held;
    return fallback;
}

}  // namespace

const MemoryStore::Value* MemoryStore::find(std::string_view key) const {
    // The map's std::less<> lets a string_view be looked up without building a std::string. The
    // pointer returned is good only until the entry is erased or working_ is replaced.
    const auto it = working_.find(key);
    return it == working_.end() ? nullptr : &it->second;
}

int MemoryStore::getInt(std::string_view key, int fallback) const { return valueOr(find(key), fallback); }

float MemoryStore::getFloat(std::string_view key, float fallback) const {
    return valueOr(find(key), fallback);
}

bool MemoryStore::getBool(std::string_view key, bool fallback) const { return valueOr(find(key), fallback); }

std::string MemoryStore::getText(std::string_view key, std::string_view fallback) const {
    return valueOr(find(key), std::string(fallback));
}

bool MemoryStore::has(std::string_view key) const { return find(key) != nullptr; }

StoreRead MemoryStore::readText(std::string_view key) const {
    if (reads_fail_) {
        // Switching reads back on does not clear damage_, so writes and flushes keep failing
        // afterwards.
        damage_ = "store read failed";
        return {StoreRead::Status::Failed, {}, damage_};
    }
    const Value* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    if (!text) return {};
    return {StoreRead::Status::Found, *text, {}};
}

StoreResult MemoryStore::write(std::string_view key, Value value) {
    if (writes_fail_ || !damage_.empty()) {
        write_failed_since_flush_ = true;
        return StoreResult::failure("store write failed");
    }
    working_.insert_or_assign(std::string(key), std::move(value));
    return StoreResult::success();
}

StoreResult MemoryStore::setInt(std::string_view key, int value) { return write(key, value); }
StoreResult MemoryStore::setFloat(std::string_view key, float value) { return write(key, value); }
StoreResult MemoryStore::setBool(std::string_view key, bool value) { return write(key, value); }
StoreResult MemoryStore::setText(std::string_view key, std::string_view value) {
    return write(key, std::string(value));
}

StoreResult MemoryStore::remove(std::string_view key) {
    if (writes_fail_ || !damage_.empty()) {
        write_failed_since_flush_ = true;
        return StoreResult::failure("store write failed");
    }
    const auto it = working_.find(key);
    // Removing a key that is not there counts as success.
    if (it != working_.end()) working_.erase(it);
    return StoreResult::success();
}

StoreResult MemoryStore::keepAside(std::string_view key, std::string_view note) {
    if (writes_fail_ || !damage_.empty()) {
        write_failed_since_flush_ = true;
        return StoreResult::failure("store write failed");
    }
    const Value* value = find(key);
    if (value == nullptr) return StoreResult::success();
    // std::to_string has no bool overload, so true is kept as "1". An int 7 under "gold" with the
    // note "bad" becomes "gold: 7 (bad)".
    const std::string text = std::visit(
        [](const auto& held) {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                return held;
            } else {
                return std::to_string(held);
            }
        },
        *value);
    kept_working_.push_back(std::string(key) + ": " + text + " (" + std::string(note) + ")");
    return StoreResult::success();
}

StoreResult MemoryStore::flush() {
    if (!damage_.empty()) {
        dropUnflushed();
        return StoreResult::failure("the store is damaged: " + damage_);
    }
    if (fail_next_flush_) {
        // Fails once only. The working state and write_failed_since_flush_ stay as they are, so a
        // second flush can still store the pending writes.
        fail_next_flush_ = false;
        return StoreResult::failure("store flush failed");
    }
    if (write_failed_since_flush_) {
        dropUnflushed();
        return StoreResult::failure("a store write since the last flush failed, so none of them was stored");
    }
    // Values and kept lines are committed together, so dropUnflushed restores a matching pair.
    flushed_ = working_;
    kept_flushed_ = kept_working_;
    ++flush_count_;
    return StoreResult::success();
}

}  // namespace engine
