#pragma once

// The inn as the generic list's room rows reach it: one night in a room.
// The inn screen's controller implements it; the list finds it by type among
// the scenes beneath, so the list screens never depend on the town.
class IInnRest {
public:
    virtual ~IInnRest() = default;
    // One night in room `room_no` (the room number of the common table's
    // rooms): pays, heals, passes a day and reports, or refuses when the gold
    // is short. Runs inside the list's own commit for the press and plays
    // nothing yet: the night's sounds wait for restStored.
    virtual void rest(int room_no) = 0;
    // The press's commit around the night was stored: the night sounds.
    virtual void restStored() {}
    // The press's commit around the night failed and put the slot state and
    // the roster back: the inn shows them again and says nothing was stored.
    virtual void restNotStored() {}

protected:
    IInnRest() = default;
    IInnRest(const IInnRest&) = default;
    IInnRest& operator=(const IInnRest&) = default;
};
