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

// What a read found: the value, no value under the key, or a failure (the
// file could not be read there; the store is then damaged).
struct StoreRead {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    std::string text;   // the value, when found
    std::string error;  // why, when failed

    bool found() const { return status == Status::Found; }
    bool failed() const { return status == Status::Failed; }
};

// The persistent key-value store the game keeps its settings and save slots in.
// Each key holds one value of one kind (int, float, bool or text); a typed read
// of a missing key, or of a key that holds another kind, gives the caller's
// default. Writes take effect for reads at once but only reach the disk on
// flush: everything written between two flushes is committed together (or,
// when any of them failed, none of them), and discard forgets them instead.
//
// A store that finds its file damaged (a read or a commit fails on it)
// remembers it: from then on every write and flush fails, so nothing is
// written over data that could not be read.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int fallback) const = 0;
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    virtual bool getBool(std::string_view key, bool fallback) const = 0;
    virtual std::string getText(std::string_view key, std::string_view fallback) const = 0;
    // True when the key holds a value of any kind.
    virtual bool has(std::string_view key) const = 0;
    // A text read that tells a missing key from one that could not be read.
    // A value of another kind reads as missing.
    virtual StoreRead readText(std::string_view key) const = 0;

    // Writing a key replaces its value and its kind.
    virtual StoreResult setInt(std::string_view key, int value) = 0;
    virtual StoreResult setFloat(std::string_view key, float value) = 0;
    virtual StoreResult setBool(std::string_view key, bool value) = 0;
    virtual StoreResult setText(std::string_view key, std::string_view value) = 0;
    // Removing a missing key succeeds and does nothing.
    virtual StoreResult remove(std::string_view key) = 0;
    // Copies the value under `key`, as it is stored, into the store's keep of
    // values set aside (with `note` and the time), as one write of the batch;
    // a missing key keeps nothing. The game never reads the keep back: it
    // holds what a repair or a delete replaced, for whoever salvages it.
    virtual StoreResult keepAside(std::string_view key, std::string_view note) = 0;

    // Commits every write since the last flush. When the commit fails, or
    // when any write since the last flush failed, nothing of them is stored
    // and the failure is reported.
    virtual StoreResult flush() = 0;
    // Forgets every write since the last flush.
    virtual void discard() = 0;

    // Why the store is damaged; empty while it is sound.
    virtual std::string damage() const = 0;
    bool damaged() const { return !damage().empty(); }
};

}  // namespace engine
