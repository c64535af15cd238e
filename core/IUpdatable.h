#pragma once

namespace BrimUtil {
class UpdateManager;
}

// Something the per-frame dispatcher steps once a frame while registered.
class IUpdatable {
public:
    virtual void UpdateMe() = 0;

protected:
    IUpdatable() = default;
    IUpdatable(const IUpdatable&) {}
    IUpdatable& operator=(const IUpdatable&) { return *this; }
    ~IUpdatable() = default;

private:
    friend class BrimUtil::UpdateManager;
    // Where the dispatcher last put this object, so a removal needs no search;
    // checked against the array before use, never trusted blindly.
    int dispatcher_slot_ = -1;
};
