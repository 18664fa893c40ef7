// Runs the routines of all components: resumes each one when its wait is over, stops those whose owner is
// gone or inactive.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace eng {

class Component;
class Time;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);

    // Resumes routines whose wait has ended; `fixedStep` selects those waiting for a fixed step.
    void Resume(bool fixedStep);
    size_t RunningCount() const;

    // Used by nested routines: starts `child` for the routine `parent`; false when the child ended at once.
    bool StartChild(Routine::Handle parent, Routine::Handle child);

  private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        Routine::Handle handle;
        Handle<Component> owner;
        uint64_t startFrame = 0;
        bool isChild = false;
        bool running = false;  // inside resume(): destruction must wait until it returns
        bool stopped = false;
    };

    bool Step(Entry& entry);  // resumes once; true when the routine has ended
    void Arm(Entry& entry);   // turns a fresh wait into absolute times
    bool Ready(const Entry& entry, bool fixedStep) const;
    void Finish(Entry& entry);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    Entry* current_ = nullptr;  // the entry being stepped (children started inside it inherit its owner)
};

}  // namespace eng
