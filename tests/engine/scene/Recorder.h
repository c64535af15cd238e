/*
 * Gives tests one shared list of text lines and a component that appends to it from its hooks and
 * from the methods that scene data can bind. A test clears the list, drives the game and compares
 * the whole list, so order and repeats count as much as content. The list and the update switch
 * are static and outlive a test, so a fixture has to reset both in its setup.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// A component that writes every hook it receives into a shared journal, as
// "start:A" with A its object's name, so tests can assert the order.
struct Journal {
    // The list is built at its first use, so no caller depends on the order in which files
    // initialise their statics.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> entries;
        return entries;
    }
    static void add(const std::string& line) { lines().push_back(line); }
    static void clear() { lines().clear(); }
};

class Recorder : public engine::Component {
public:
    std::string label;
    int value = 0;
    float ratio = 0.0f;
    std::string words;
    engine::Weak<engine::GameObject> other;
    engine::TemplateRef prefab;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update(float) override {
        if (recordUpdates) note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter(const engine::Contact& c) override { note("trigger:" + (c.other ? c.other->name() : "?")); }

    void ping() { note("ping"); }
    void pingInt(int v) { note("pingInt:" + std::to_string(v)); }
    void pingText(const std::string& v) { note("pingText:" + v); }

    // While this is on, each update of each recorder adds a line, which would bury the lines a
    // test compares after stepping.
    static inline bool recordUpdates = true;

    static void describe(engine::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label)
            .field("value", &Recorder::value)
            .field("ratio", &Recorder::ratio)
            .field("words", &Recorder::words)
            .field("other", &Recorder::other)
            .field("prefab", &Recorder::prefab)
            .method("ping", &Recorder::ping)
            .method("pingInt", &Recorder::pingInt)
            .method("pingText", &Recorder::pingText);
    }

private:
    // A label takes the place of the object's name, which tells apart copies that share a name:
    // pingInt(2) on an object Logic gives "pingInt:2:Logic", or "pingInt:2:L" with the label L.
    void note(const std::string& hook) {
        Journal::add(hook + ":" + (label.empty() ? gameObject().name() : label));
    }
};
