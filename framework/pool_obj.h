// A pooled scene object: remembers the pool it came from and can go back to it. Pooled objects stay on the
// event bus while parked, but hear events only while active (GameBehaviour).
// Overrides of OnCreate reset their own state and store the pool name as the base does.
#pragma once

#include <string>

#include "framework/game_behaviour.h"

class PoolObj : public GameBehaviour {
  public:
    std::string PoolName;

    // On each instance made in advance: the base deactivates it.
    virtual void OnPreload();
    // Each time the object is taken from its pool.
    virtual void OnCreate(const std::string& poolName);
    // After the object went back to its pool.
    virtual void OnRecycle() {}
    // Back to its pool; with includeChild, the active pooled objects below it go back to theirs too.
    virtual void RecycleSelf(bool includeChild = false);

    // Every active pooled object on this object and below it, but this one, back to its own pool.
    void RecycleChilds();
};
