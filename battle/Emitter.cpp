#include "battle/Emitter.h"

namespace {

// Both emitters keep a swing's mode, facing and speed the same way.
template <typename Emitter>
void storeAttackMode(Emitter& emitter, int attack_mode_parm, int direction_parm, float direction_speed_parm) {
    emitter.attack_mode = attack_mode_parm;
    emitter.direction = direction_parm;
    emitter.direction_speed = direction_speed_parm;
    // The next swing must spawn its shots again.
    if (attack_mode_parm == 0) emitter.ATTACKED = false;
}

}  // namespace

void Attack::setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm) {
    storeAttackMode(*this, attack_mode_parm, direction_parm, direction_speed_parm);
}

void Magic::setAttackMode(int attack_mode_parm, int direction_parm, float direction_speed_parm) {
    storeAttackMode(*this, attack_mode_parm, direction_parm, direction_speed_parm);
}
