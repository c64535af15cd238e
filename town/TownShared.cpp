/*
 * Tells whether the training ground is cleared and moves the story step in memory only.
 */
#include "town/TownShared.h"

#include "core/FacilityScreen.h"

namespace {

constexpr int kTrainingGround = 0;
constexpr int kStoryAfterTraining = 3;

}  // namespace

bool trainingGroundCleared(const DataObject& DO) { return valueOf(DO.area_clear_list, kTrainingGround) > 0; }

bool raiseStoryAfterTraining(DataObject& DO) {
    // A step already at 3 or beyond is never lowered.
    if (!trainingGroundCleared(DO) || DO.game_point >= kStoryAfterTraining) return false;
    DO.game_point = kStoryAfterTraining;
    return true;
}
