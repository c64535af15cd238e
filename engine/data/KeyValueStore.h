#pragma once

#include <string>
#include <string_view>

namespace engine {

// Outcome of a store write or flush. A failure carries a message for the log;
// it never contains the value that was written.
struct StoreResult {
    bool ok = true;
    std::string error;

    static StoreResult success() { return {}; }
    static StoreResult failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// The persistent key-value store the game keeps its settings and save slots in.
// Each key holds one value of one kind (int, float, bool or text); a typed read
// of a missing key, or of a key that holds another kind, gives the caller's
// default. Writes take effect for reads at once but only reach the disk on
// flush: everything written between two flushes is committed together.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int fallback) const = 0;
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    virtual bool getBool(std::string_view key, bool fallback) const = 0;
    virtual std::string getText(std::string_view key, std::string_view fallback) const = 0;
    // True when the key holds a value of any kind.
    virtual bool has(std::string_view key) const = 0;

    // Writing a key replaces its value and its kind.
    virtual StoreResult setInt(std::string_view key, int value) = 0;
    virtual StoreResult setFloat(std::string_view key, float value) = 0;
    virtual StoreResult setBool(std::string_view key, bool value) = 0;
    virtual StoreResult setText(std::string_view key, std::string_view value) = 0;
    // Removing a missing key succeeds and does nothing.
    virtual StoreResult remove(std::string_view key) = 0;

    // Commits every write since the last flush. Reports a failure when the
    // commit fails or when any write since the last flush failed.
    virtual StoreResult flush() = 0;
};

}  // namespace engine
