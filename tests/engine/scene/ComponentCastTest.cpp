#include "engine/scene/ComponentCast.h"

#include <gtest/gtest.h>

namespace {

struct Shape : engine::Component {};
struct Round : Shape {};
struct Ring final : Round {};
struct Plain : engine::Component {};
struct Listener {
    virtual ~Listener() = default;
};
struct Heard : engine::Component, Listener {};

// Each question is asked twice: the second answer comes from what the
// first remembered, and must be the same.
TEST(ComponentCastTest, RemembersPerConcreteTypeWhatDynamicCastAnswers) {
    Shape shape;
    Round round;
    Ring ring;
    Plain plain;
    Heard heard;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(engine::componentAs<Shape>(&shape), &shape);
        EXPECT_EQ(engine::componentAs<Shape>(&round), &round);
        EXPECT_EQ(engine::componentAs<Shape>(&ring), &ring);
        EXPECT_EQ(engine::componentAs<Shape>(&plain), nullptr);
        EXPECT_EQ(engine::componentAs<Round>(&shape), nullptr);
        EXPECT_EQ(engine::componentAs<Round>(&ring), &ring);
        EXPECT_EQ(engine::componentAs<Ring>(&round), nullptr);
        EXPECT_EQ(engine::componentAs<Ring>(&ring), &ring);
        // An interface beside Component: the pointer is the cast's, not the component's.
        EXPECT_EQ(engine::componentAs<Listener>(&heard), static_cast<Listener*>(&heard));
        EXPECT_EQ(engine::componentAs<Listener>(&shape), nullptr);
    }
}

}  // namespace
