#pragma once

// Something the per-frame dispatcher steps once a frame while registered.
class IUpdatable {
public:
    virtual void UpdateMe() = 0;

protected:
    ~IUpdatable() = default;
};
