#pragma once

#include <string>

#include "battle/Character.h"
#include "core/CharacterSave.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class Attack;
class Bar;
class CharacterImage;
class CharacterObject;
class DataObject;
class DataSave;
class DataSystem;
class Effect;
class Enemy;
class BattleStage;
class Item;
class Magic;
class TempObject;

namespace engine {
class BoxCollider2D;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

// The controller of one party member's fighter, made from the "PartyMember"
// template by TempObject::setTempPlayers. Outside battle every roster slot has
// one that only carries its character for the screens (status_mode 1, its
// object hidden, never running a frame); a battle stage builds the party's
// controllers in mode 0, shown: they walk in formation behind the hero, aim,
// swing and cast, tick their statuses, fall, die and take treasure. Each
// controller belongs to the scene that built it.
//
// Files: Player.cpp (set-up, targeting, facing), PlayerLoop.cpp (the frame),
// PlayerTactics.cpp (tactics and the spell pick), PlayerEvents.cpp (falls,
// deaths, revival, experience, levels), PlayerStage.cpp (gates, goal, stage
// ends, pick-up, saves).
class Player : public engine::Component {
public:
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::Weak<CharacterImage> charaImage;  // scene data: the fighter sprite banks
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<CharacterObject> CO;
    CharacterSave CS;  // scratch record the roster record is copied through
    engine::Weak<TempObject> TO;
    engine::Weak<Enemy> target;
    int target_mode = 1;  // 1 the nearest enemy, 3 a boss
    engine::Weak<engine::RigidBody2D> RD2;
    engine::Weak<BattleStage> GS;  // none outside battle
    engine::Weak<engine::BoxCollider2D> BC2;
    Character chara;
    CharacterSave chara_save;  // the roster record the sheet was filled from
    engine::Weak<Attack> attack;
    engine::Weak<Magic> magic;
    // Scene data: the status markers (effect3 shows the armour's barrier) and the HP bar.
    engine::Weak<Effect> effect;
    engine::Weak<Effect> effect2;
    engine::Weak<Effect> effect3;
    engine::Weak<Bar> HPBar;
    tables::TextRow job_data_record{};
    tables::TextRow weapon_data_record{};
    tables::TextRow magic_data_record{};
    tables::TextRow armor_data_record{};
    tables::TextRow item_data_record{};
    tables::TextRow head_data_record{};
    tables::TextRow leg_data_record{};
    std::string job_code;
    int magic_need_mp = 0;
    int player_sprite = 0;        // the job's sprite number in banks 1 to 5
    int player_sprite_state = 0;  // walking or death frame 0..3; 4 after a swing or cast
    bool isDefeat = false;        // fallen: dying or dead
    bool isDeath = false;         // dead: the dying phase is over
    float defeatTime = 0.0f;      // seconds spent dying; kept through a revival
    float defeatTimeBase = 5.0f;  // 0.7 for the hero
    bool isDefeatFlash = false;
    float isDefeatFlashTime = 0.0f;
    float isDefeatFlashTimeBase = 0.1f;
    int status_mode = 0;  // 0 fights in battle, 1 roster holder
    int move_mode = 0;    // -1 walks toward smaller x, 0 stands, 1 walks toward the goal
    float current_speed = 0.0f;
    float step_interval = 0.0f;
    float step_interval_base = 0.2f;
    bool isLeader = false;
    engine::Weak<Player> LeaderPlayer;  // the hero's controller; the hero's points to itself
    int leader_party_number = 0;
    int party_number = 0;         // slot in Party_List; 0 outside the party
    bool REFRESH_STATUS = false;  // raised when the figures changed; the member panels lower it

    void update(float dt) override;

    // --- set-up, targeting, facing (Player.cpp) -----------------------------
    // Binds roster slot p_player_id (0..9; another id reads a fresh record).
    // In battle mode the object is shown; a record with HP below 1 starts dead.
    void startPlayer(int p_player_id, int status_mode_parm);
    // Reloads the weapon and spell rows and the spell's MP cost.
    void setAttackRecord();
    // setAttackRecord, then takes the emitters of the direct children
    // "Attack" and "Magic" and hides them.
    void setAttack();
    // Death frame 0, plain white, upright.
    void setDeathImage();
    // Chooses `target` among the living enemies of the scene; with none the
    // old target stays.
    void setTarget();
    // In the seeking walking modes 2 and 3, turns toward the target or the goal side.
    void setDirection();
    // Faces `direction` (1 or -1) unless the turn lock runs.
    void changeDirection(int direction);

    // --- tactics (PlayerTactics.cpp) ------------------------------------------
    // Weapon or spell by the member's tactic row. Nothing in the game calls it.
    void setAI();
    // Equips a random usable spell of tactical category ope_mode_magic; false
    // when there is none.
    bool selectAIMagic(int ope_mode_magic);

    // --- the frame (PlayerLoop.cpp) -------------------------------------------
    // End the swing / cast in progress; the charge starts again unless isStay.
    void endAttack(bool isStay);
    void endMagic(bool isStay);
    // Clears every status effect and hides the markers.
    void initStatus();

    // --- falls, deaths, experience (PlayerEvents.cpp) ------------------------
    // Fells the member when its HP is below 1 (debug play refills it instead).
    void damageAction();
    // The knock-back and the tip-over of a fall.
    void defeatAction();
    // The end of the dying phase: dead, saved, the party recounted.
    void setDeathAction();
    // Back to life from dying or dead; the caller has set HP.
    void setResulection();
    // Shares in battle experience, with the bonuses of jobs, runes and rebirths.
    void setPlakerExp(int parm_exp);
    // One level down with its messages; only a Playboy loses it.
    void levelMinus();
    // One level drained without messages, recomputing or saving (the playhouse, the dojo).
    void levelDownFormDojo();
    void levelDownFormDojoTo1();

    // --- stage, pick-up, saves (PlayerStage.cpp) ------------------------------
    // The stage ends, toward the camp (more stages follow), toward the result
    // screen without a clear (after saving the party), and with a clear. Each
    // stage is left once; true when this call left it.
    bool nextStage();
    bool returnAction();
    bool clearAction();
    // Stores this member's record; true when stored.
    bool PlayerSave();
    // Saves the party members in battle; true when they were stored.
    bool PartyPlayerSave();
    // Turns the character into a fresh free record and stores it, in one
    // commit; true when it was stored.
    bool PlayerInitSave();
    // A treasure walked into is taken (gold into the slot, loot into the outing's lists).
    void onCollisionEnter(const engine::Contact& contact) override;
    // Entering and leaving a gate's trigger both act on the gate.
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;
    // The start gate (turns the seeking party round, else returns) and the
    // goal gate (reached once no boss is out), by the layer of `c`.
    void setExitAction(engine::GameObject& c);
    // The party takes the opened goal once: saved, then the camp or the result screen.
    void goalAction();

private:
    // Set-up helpers (Player.cpp).
    // Takes the emitters of the direct children "Attack" and "Magic".
    void bindEmitters();
    void showSprite(int bank, int index);
    void setSpriteAlpha(float alpha);
    void setUpright();
    void showEmitter(engine::Component* emitter, bool shown);
    int facing() const;
    // Living party members of a job (dying ones included), as last counted.
    int partyJobCount(int job_id) const;

    // Loop steps (PlayerLoop.cpp).
    void secondTick();
    void halfSecondTick();
    void runTimers(float dt);
    void movement(float dt);
    void animationStep();
    void formationStep();
    void swingAndCast(float dt);
    void regeneration(float dt);
    void statusEffects(float dt);
    void flash(float dt);
    void dying(float dt);
    void armourBarrier();

    // Events (PlayerEvents.cpp).
    void levelUp();

    // Messages on the stage (none without one): the bottom log, the left
    // balloon for 3 s, and the fairy's line there.
    void logLine(const std::string& text);
    void lastWords(const std::string& text);
    void fairySays(const std::string& text);
    // `stored`; a failed store write shows the stage's save-failure comment,
    // and the member stays as it is in memory.
    bool saved(bool stored);

    // Stage ends (PlayerStage.cpp).
    bool stageLeft() const;
    bool leaveForResult(bool clear, bool save_party);
    void openScene(const std::string& scene_name);
    void takeTreasure(Item& treasure);

    // The stage controller whose stage the party has left, shared by the members.
    static inline engine::Weak<BattleStage> left_stage;
};
