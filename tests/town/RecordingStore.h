/*
 * Wraps an engine::MemoryStore behind the engine::KeyValueStore interface, so a test can hand it
 * to a game and see in which order texts are saved. Calls are forwarded unchanged, and setText
 * also logs its key.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/KeyValueStore.h"
#include "engine/data/MemoryStore.h"

// A store that remembers the key of every text written, in order.
class RecordingStore final : public engine::KeyValueStore {
public:
    // Grows until the test clears it. A key written twice appears twice, so repeated saves stay
    // visible.
    std::vector<std::string> written;

    int getInt(std::string_view key, int fallback) const override { return inner_.getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback) const override {
        return inner_.getFloat(key, fallback);
    }
    bool getBool(std::string_view key, bool fallback) const override { return inner_.getBool(key, fallback); }
    std::string getText(std::string_view key, std::string_view fallback) const override {
        return inner_.getText(key, fallback);
    }
    bool has(std::string_view key) const override { return inner_.has(key); }
    engine::StoreRead readText(std::string_view key) const override { return inner_.readText(key); }
    engine::StoreResult setInt(std::string_view key, int value) override { return inner_.setInt(key, value); }
    engine::StoreResult setFloat(std::string_view key, float value) override {
        return inner_.setFloat(key, value);
    }
    engine::StoreResult setBool(std::string_view key, bool value) override {
        return inner_.setBool(key, value);
    }
    engine::StoreResult setText(std::string_view key, std::string_view value) override {
        // The key is logged before the write is forwarded, so an attempt counts whatever result
        // the inner store returns. The other setters and remove leave no trace here.
        written.emplace_back(key);
        return inner_.setText(key, value);
    }
    engine::StoreResult remove(std::string_view key) override { return inner_.remove(key); }
    engine::StoreResult keepAside(std::string_view key, std::string_view note) override {
        return inner_.keepAside(key, note);
    }
    engine::StoreResult flush() override { return inner_.flush(); }
    void discard() override { inner_.discard(); }
    std::string damage() const override { return inner_.damage(); }

private:
    // Held by value, so the stored data lives exactly as long as the recorder.
    engine::MemoryStore inner_;
};
