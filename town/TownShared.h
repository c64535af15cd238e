#pragma once

#include "core/DataObject.h"
#include "core/ServiceUndo.h"          // ServiceUndo, taken by every facility service
#include "screens/PartyMembers.h"      // namedPartyMember
#include "screens/PartyPanelScript.h"  // redrawPartyPanel

// Rules the town hub, the gate screen and the facilities share.

// Area 0, the training ground, counts as cleared only with a count above 0:
// every slot holds its key from the start.
bool trainingGroundCleared(const DataObject& DO);
// The story check of the town and the gate: once the training ground is
// cleared, a story at step 2 or below moves to step 3. True when it moved
// (the caller saves).
bool raiseStoryAfterTraining(DataObject& DO);
