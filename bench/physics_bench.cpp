// One 30 fps battle frame of physics: party, enemy waves, a sky full of shots
// and the ground, stepped with contact handling much like a stage's.
// Reports the median, 99th percentile and worst frame in milliseconds; the
// argument is the sub-step rate (60: two sub-steps per frame, 30: one).
// Shots never meet shots: a contact between two shots, reported or standing
// after any frame, fails that benchmark and the program exits with status 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BodyDef;
using engine::BodyHandle;
using engine::BodyType;
using engine::ColliderDef;
using engine::ColliderShape;
using engine::ContactEvent;
using engine::ContactKind;
using engine::PhysicsVec2;
using engine::PhysicsWorld;

// Keeps a fight going in a PhysicsWorld at a steady load and times its frames. Each frame steers
// the fighters, replaces spent shots and then steps the world; the contact callback applies
// knock-back and destroys shots, which the next frame fires again. Shots and contacts are tied
// together by the user value, which holds the shot's slot in shots_. runStage warms a Stage up,
// samples its frames and records shot-to-shot contacts in a global flag, which main turns into the
// exit status.
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kStageLength = 80.0f;
// Bit 40 lies far above any slot index used here (at most 899), so tag and index share one value:
// slot 5 carries kShotTag | 5, and masking the tag off gives 5 back.
constexpr std::uint64_t kShotTag = 1ull << 40;  // user values: shots carry this bit

// A slot that outlives its bodies: when a shot is spent, fire puts a new body, age and hit count
// into the same slot.
struct Shot {
    BodyHandle body;
    float age = 0.0f;
    int hitsLeft = 0;
};

class Stage {
public:
    // The fixed seed makes each Stage of the same size start from the same layout. The random
    // draws come from one sequence, so adding or reordering a draw changes everything placed after
    // it.
    Stage(int party, int enemies, int shots, float fixedStep) : world_(settingsWith(fixedStep)), random_(7) {
        BodyDef ground;
        ground.type = BodyType::Static;
        ground.layer = "Ground";
        ground.position = {kStageLength * 0.5f, -0.5f};
        const BodyHandle g = world_.createBody(ground);
        ColliderDef floor;
        // Centred at x 40 and 120 wide, the floor runs from -20 to 100, 20 units past both ends of
        // the stage; its top lies at y 0.
        floor.size = {kStageLength + 40.0f, 1.0f};
        world_.addCollider(g, floor);

        for (int i = 0; i < party; ++i) {
            party_.push_back(
                makeFighter("Player", {2.0f + 0.6f * static_cast<float>(i % 4), 1.55f}, {0.5f, 1.0f}));
        }
        const PhysicsVec2 sizes[] = {{0.5f, 1.0f}, {1.0f, 1.7f}, {2.2f, 3.0f}, {2.7f, 4.0f}};
        for (int i = 0; i < enemies; ++i) {
            const PhysicsVec2 at{random_.rangeFloat(8.0f, kStageLength), random_.rangeFloat(1.0f, 4.0f)};
            // The smaller of two draws from 0 to 3: the sizes come up with odds of 7, 5, 3 and 1
            // in 16, smallest first.
            const int size = std::min(random_.range(0, 4), random_.range(0, 4));  // big ones are rarer
            enemies_.push_back(makeFighter("Enemy", at, sizes[size]));
            reach_.push_back(random_.rangeFloat(1.0f, 6.0f));
        }
        shots_.resize(static_cast<std::size_t>(shots));
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            fire(i);
            // Replaces the age 0 set by fire. Without the spread, the shots that hit nothing would
            // all run out in the same frame and be recreated at once.
            shots_[i].age = random_.rangeFloat(0.0f, 1.5f);  // staggered lifetimes
        }
    }

    void frame() {
        // Like the actors: walk until the nearest foe is in reach, then stand.
        float leadX = 0.0f;
        for (const BodyHandle p : party_) leadX = std::max(leadX, world_.position(p).x);
        // Starting at the stage length caps the value at 80, as starting leadX at 0 keeps it from
        // going below 0. Both are taken before anyone is moved this frame, so all party members
        // decide on the same numbers.
        float nearestEnemy = kStageLength;
        for (const BodyHandle e : enemies_) nearestEnemy = std::min(nearestEnemy, world_.position(e).x);
        for (const BodyHandle p : party_) {
            keepOnStage(p);
            if (nearestEnemy - leadX < 3.0f) {
                // Only the sideways speed is cleared; the vertical part stays, so a fighter in the
                // air goes on falling.
                world_.setVelocity(p, {0.0f, world_.velocity(p).y});
            } else if (world_.speed(p) < 1.5f) {
                world_.addFrameForce(p, {2.0f * 2.0f, 0.0f});
            }
        }
        for (std::size_t i = 0; i < enemies_.size(); ++i) {
            const BodyHandle e = enemies_[i];
            keepOnStage(e);
            // With the lead at x 5 and a reach of 4, the enemy stands once it is left of x 9. An
            // enemy behind the lead gives a negative distance and stands too.
            if (world_.position(e).x - leadX < reach_[i]) {
                world_.setVelocity(e, {0.0f, world_.velocity(e).y});
            } else if (world_.speed(e) < 1.0f) {
                // Scaled by mass so that heavy and light enemies gain speed alike; the speed test
                // above ends the push at 1 unit a second.
                world_.addFrameForce(e, {-2.0f * world_.mass(e), 0.0f});
            }
        }
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            shots_[i].age += kFrame;
            // A shot lasts about 45 frames unless its hits are used up first. Replacing both kinds
            // here, before the step, brings the number of live shots back to full for each step.
            if (shots_[i].age > 1.5f || !world_.isAlive(shots_[i].body)) refire(i);
        }
        world_.step(kFrame, [this](const ContactEvent& e) { onContact(e); });
    }

    // Untimed, after a frame: adds the contacts between shots standing now.
    void countStandingShotContacts() { shot_contacts_ += world_.contactCount("Shot", "Shot"); }
    // Shot-against-shot events plus standing contacts counted so far.
    long long shotContacts() const { return shot_contacts_; }

private:
    // Static because the constructor calls it to build world_, before the other members exist.
    static engine::PhysicsSettings settingsWith(float fixedStep) {
        engine::PhysicsSettings settings;
        settings.fixedStep = fixedStep;
        return settings;
    }

    BodyHandle makeFighter(const char* layer, PhysicsVec2 at, PhysicsVec2 size) {
        BodyDef def;
        def.layer = layer;
        def.position = at;
        // Keeps the boxes upright through pushes and knock-back.
        def.fixedRotation = true;
        def.linearDrag = 0.5f;
        const BodyHandle body = world_.createBody(def);
        ColliderDef box;
        box.size = size;
        world_.addCollider(body, box);
        return body;
    }

    // Half the shots start near the party and fly right; the rest start anywhere from x 8 on and
    // fly left. The slot must already exist in shots_, as its fields are overwritten here.
    void fire(std::size_t index) {
        const bool fromParty = random_.range(0, 2) == 0;
        BodyDef def;
        def.layer = "Shot";
        def.gravityScale = 0.2f;
        def.mass = 0.1f;
        def.linearDrag = 0.1f;
        def.position = {fromParty ? random_.rangeFloat(2.0f, 6.0f) : random_.rangeFloat(8.0f, kStageLength),
                        random_.rangeFloat(0.5f, 3.0f)};
        def.velocity = {fromParty ? 6.0f : -6.0f, random_.rangeFloat(-1.0f, 2.0f)};
        def.userValue = kShotTag | index;
        Shot& shot = shots_[index];
        shot.body = world_.createBody(def);
        ColliderDef circle;
        circle.shape = ColliderShape::Circle;
        circle.radius = shotRadius();
        // A trigger reports overlaps without pushing back, so shots pass through fighters and the
        // knock-back comes from onContact alone.
        circle.trigger = true;
        world_.addCollider(shot.body, circle);
        shot.age = 0.0f;
        shot.hitsLeft = random_.range(0, 3);
    }

    // Most fighters are small: radius by the shooter's size, weighted 12:5:2:1.
    float shotRadius() {
        // Twenty equally likely draws: 0 to 11 give the smallest radius (60%), 12 to 16 the next
        // (25%), 17 and 18 the third (10%), 19 the largest (5%).
        const int draw = random_.range(0, 20);
        if (draw < 12) return 0.4f;
        if (draw < 17) return 0.7f;
        if (draw < 19) return 1.1f;
        return 1.5f;
    }

    void refire(std::size_t index) {
        world_.destroyBody(shots_[index].body);
        fire(index);
    }

    // Keeps the number of fighters constant. Party members return in the same range as enemies, so
    // one may land well ahead of the others and move leadX.
    void keepOnStage(BodyHandle body) {
        const PhysicsVec2 p = world_.position(body);
        if (p.x < 0.0f || p.x > kStageLength || p.y < -2.0f) {
            world_.setPosition(body, {random_.rangeFloat(8.0f, kStageLength), 2.0f});  // a new arrival
            // Without this, a fighter that fell off would arrive with its falling speed.
            world_.setVelocity(body, {});
        }
    }

    // A shot's trigger-enter resolves a hit: knock-back and the hit count.
    void onContact(const ContactEvent& e) {
        const bool aIsShot = (e.userA & kShotTag) != 0;
        const bool bIsShot = (e.userB & kShotTag) != 0;
        // Counted before the filter below, so any kind of event between two shots is included, not
        // just the first touch.
        if (aIsShot && bIsShot) ++shot_contacts_;
        if (e.kind != ContactKind::TriggerEnter || aIsShot == bIsShot) return;
        const BodyHandle target = aIsShot ? e.bodyB : e.bodyA;
        // Touching the ground costs a shot no hit; it flies on until it ages out or strikes
        // fighters.
        if (world_.layerOf(target) == "Ground") return;
        Shot& shot = shots_[(aIsShot ? e.userA : e.userB) & ~kShotTag];
        // The push follows the shot's flight, so the velocity is read before the line below may
        // destroy the body.
        world_.applyImpulse(target, {world_.velocity(shot.body).x > 0.0f ? 0.5f : -0.5f, 0.0f});
        // hitsLeft counts the hits a shot survives: starting at 0 it goes on the first hit, at 2
        // on the third. The slot then holds a dead body until frame() refires it.
        if (--shot.hitsLeft < 0) world_.destroyBody(shot.body);
    }

    PhysicsWorld world_;
    engine::Random random_;
    std::vector<BodyHandle> party_;
    std::vector<BodyHandle> enemies_;
    std::vector<float> reach_;  // how close each enemy comes before it stands
    std::vector<Shot> shots_;
    long long shot_contacts_ = 0;
};

bool shotsTouchedShots = false;  // any run; the program then exits with status 1

// Takes a copy because nth_element reorders the samples. The index is rounded down: for 3000
// samples p99 is 0.99 * 2999, index 2969.
double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

void runStage(benchmark::State& state, int party, int enemies, int shots) {
    Stage stage(party, enemies, shots, 1.0f / static_cast<float>(state.range(0)));
    // Two seconds of play, left out of the samples. Events between shots in this time still count
    // toward shotContacts(); standing contacts are only counted in the loop below.
    for (int i = 0; i < 60; ++i) stage.frame();  // let the first contacts settle
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.frame();
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // Placed after the second clock reading, so the check stays out of the frame samples,
        // though the library's own time includes it.
        stage.countStandingShotContacts();
    }
    state.counters["p50_ms"] = percentile(frameMs, 0.50);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    // Needs at least one sample, which the fixed iteration counts of the registrations provide.
    state.counters["max_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["shot_contacts"] = static_cast<double>(stage.shotContacts());
    if (stage.shotContacts() > 0) {
        // The error marks only this run in the report; the flag carries the result on to main.
        shotsTouchedShots = true;
        state.SkipWithError("shots touched shots");
    }
}

void BM_StageFrame(benchmark::State& state) { runStage(state, 4, 100, 300); }
void BM_StageFrameTripleLoad(benchmark::State& state) { runStage(state, 12, 300, 900); }

}  // namespace

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Arg(60)->Arg(30);
BENCHMARK(BM_StageFrameTripleLoad)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Arg(60)->Arg(30);

// Written out in place of BENCHMARK_MAIN so that the exit status can depend on the shot contacts.
// An unknown argument returns 1 before any benchmark runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return shotsTouchedShots ? 1 : 0;
}
