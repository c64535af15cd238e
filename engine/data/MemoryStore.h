#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/KeyValueStore.h"

namespace engine {

// A store that lives in memory, for tests. It keeps the flushed state apart
// from the working one, so a test can drop unflushed writes as a restart
// would, and it can be told to fail its writes, its next flush or its reads
// (a failed read marks it damaged, as the disk store does).
class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int fallback) const override;
    float getFloat(std::string_view key, float fallback) const override;
    bool getBool(std::string_view key, bool fallback) const override;
    std::string getText(std::string_view key, std::string_view fallback) const override;
    bool has(std::string_view key) const override;
    StoreRead readText(std::string_view key) const override;

    StoreResult setInt(std::string_view key, int value) override;
    StoreResult setFloat(std::string_view key, float value) override;
    StoreResult setBool(std::string_view key, bool value) override;
    StoreResult setText(std::string_view key, std::string_view value) override;
    StoreResult remove(std::string_view key) override;
    StoreResult keepAside(std::string_view key, std::string_view note) override;
    StoreResult flush() override;
    void discard() override { dropUnflushed(); }
    std::string damage() const override { return damage_; }

    // Every write fails (and changes nothing) until switched off again.
    void setWritesFail(bool fail) { writes_fail_ = fail; }
    // The next flush fails and leaves the unflushed writes pending.
    void failNextFlush() { fail_next_flush_ = true; }
    // Forgets every write since the last successful flush, as a crash would.
    void dropUnflushed() {
        working_ = flushed_;
        kept_working_ = kept_flushed_;
        write_failed_since_flush_ = false;
    }
    // Every text read fails (and marks the store damaged) until switched off.
    void setReadsFail(bool fail) { reads_fail_ = fail; }

    int flushCount() const { return flush_count_; }
    // The committed keep of values set aside, as "key: value (note)" lines, oldest first.
    const std::vector<std::string>& keptAside() const { return kept_flushed_; }
    std::size_t size() const { return working_.size(); }

private:
    using Value = std::variant<int, float, bool, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    StoreResult write(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    Map working_;
    Map flushed_;
    std::vector<std::string> kept_working_;
    std::vector<std::string> kept_flushed_;
    bool writes_fail_ = false;
    bool reads_fail_ = false;
    mutable std::string damage_;
    bool fail_next_flush_ = false;
    bool write_failed_since_flush_ = false;
    int flush_count_ = 0;
};

}  // namespace engine
