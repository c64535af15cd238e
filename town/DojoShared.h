#pragma once

class DataSave;
class Player;
class TempObject;

namespace engine {
class Game;
}

// What the playhouse and the rebirth dojo share: the short lock after a
// service, and the one-commit save of a service that changed a member.

// Counts `play_time` down by the frame time while it is above 0; true on the
// frame it runs out (the lock is then over).
bool lockRunsOut(float& play_time, float dt);

// Stores the records of every named roster member, then the slot state, in
// one commit. False when it could not be stored.
bool saveMemberService(DataSave& DS, TempObject& TO);

// After a stored service on `member`: the party panel redraws, the member's
// cards follow, and every roster slot keeps its live member.
void showServedMember(engine::Game& game, TempObject& TO, Player& member);
