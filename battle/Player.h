#pragma once

#include <string>

#include "battle/Character.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

class CharacterImage;

// The controller of one party member's fighter. Outside battle every roster
// slot has one that only carries its character (status_mode 1, its object
// hidden); a battle stage builds the party members' controllers in mode 0.
// Each controller belongs to the scene that built it.
class Player : public engine::Component {
public:
    Character chara;
    int player_id = 0;
    int status_mode = 0;  // 0 fights in battle, 1 roster holder
    bool isLeader = false;
    bool isDefeat = false;
    bool isDeath = false;
    bool REFRESH_STATUS = false;
    std::string job_code;
    engine::Weak<Player> LeaderPlayer;
    int party_number = 0;
    int leader_party_number = 0;
    engine::Weak<CharacterImage> charaImage;
    int sprite_no = 0;
    float hp_bar_fill = 1.0f;  // HP of MAX_HP, for the member's bar
    bool attack_visible = true;

    void update(float dt) override;

    // Builds the controller from roster record p_player_id.
    void startPlayer(int p_player_id, int status_mode_parm);
    // Shares in battle experience, with the bonuses of jobs, runes and rebirths.
    void setPlakerExp(int parm_exp);
    // Turns the character into a fresh free record and stores it, in one
    // commit; true when it was stored.
    bool PlayerInitSave();
    // Saves the party members in battle; true when they were stored.
    bool PartyPlayerSave();

private:
    void levelUp();
    void levelDown();
};
