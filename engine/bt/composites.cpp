/*
 * Decides which child runs next, resuming where the last tick stopped and going back when a
 * conditional changes its answer. A Composite keeps current_ as a position in the run order, which
 * ChildAt maps to a child index, and stopStatus() tells Sequence and Selector apart. For a
 * lower-priority abort the parent asks earlier children through ReevaluateForLowerPriority, and a
 * child that says yes may leave resumeAt_ and resumeStatus_ for its own next OnStart and OnUpdate.
 * Parallel uses none of this and tracks finished children in done_.
 */
#include "engine/bt/composites.h"

#include <algorithm>
#include <numeric>

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"

ENG_REGISTER_TASK_AS(eng::SequenceTask, "Sequence")
ENG_REGISTER_TASK_AS(eng::Selector, "Selector")
ENG_REGISTER_TASK_AS(eng::RandomSelector, "RandomSelector")
ENG_REGISTER_TASK_AS(eng::Parallel, "Parallel")
ENG_REGISTER_TASK_AS(eng::ParallelSelector, "ParallelSelector")

namespace eng {

void Composite::Deserialize(const Json& node) {
    std::string abort;
    Read(node, "abort", abort);
    if (abort.empty() || abort == "None")
        abort_ = AbortType::None;
    else if (abort == "Self")
        abort_ = AbortType::Self;
    else if (abort == "LowerPriority")
        abort_ = AbortType::LowerPriority;
    else if (abort == "Both")
        abort_ = AbortType::Both;
    else
        Log::Warning("BehaviorTree: unknown abort \"" + abort + "\" on " + typeName());
}

TaskStatus Composite::Reevaluate(Task& conditional) {
    const TaskStatus old = *conditional.lastStatus();
    const TaskStatus now = conditional.Tick();
    if (now != TaskStatus::Running) return now;
    // A conditional is asked for an answer, not left running in a branch that is not active.
    conditional.Abort(false);
    return old;
}

void Composite::ClearFrom(size_t position) {
    for (size_t p = position; p < children_.size(); ++p) children_[ChildAt(p)]->ClearStatus();
}

void Composite::OnStart() {
    if (resumeAt_ == SIZE_MAX) {
        current_ = 0;
        ClearFrom(0);
    } else {
        current_ = resumeAt_;
        ClearFrom(resumeAt_ + 1);
    }
}

void Composite::LearnChildren() {
    childKinds_.assign(children_.size(), 0);
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->IsConditional()) childKinds_[i] |= kConditionalChild;
        if (children_[i]->AbortsLowerPriority()) childKinds_[i] |= kLowerAbortChild;
        anyChildKinds_ |= childKinds_[i];
    }
    childrenLearned_ = true;
}

TaskStatus Composite::OnUpdate() {
    const size_t n = children_.size();
    if (!childrenLearned_ || childKinds_.size() != n) LearnChildren();
    if (resumeAt_ != SIZE_MAX) {
        // Coming back through a lower-priority abort: the conditional at current_ has just answered.
        resumeAt_ = SIZE_MAX;
        if (resumeStatus_ == stopStatus()) return resumeStatus_;
        ++current_;
    } else if (current_ > 0 && current_ < n) {
        if (ChecksSelf() && (anyChildKinds_ & kConditionalChild)) {
            // The run got past these children with an answer other than stopStatus(), so a change
            // usually decides it: in a Sequence at position 2, a conditional at 0 going from
            // Success to Failure aborts child 2 and answers Failure at once.
            for (size_t p = 0; p < current_; ++p) {
                const size_t i = ChildAt(p);
                if (!(childKinds_[i] & kConditionalChild)) continue;
                Task& c = *children_[i];
                if (!c.lastStatus()) continue;
                const TaskStatus old = *c.lastStatus();
                const TaskStatus now = Reevaluate(c);
                if (now == old) continue;
                children_[ChildAt(current_)]->Abort(true);
                ClearFrom(p + 1);
                if (now == stopStatus()) return now;
                current_ = p + 1;
                break;
            }
        }
        // What counts here is the abort type of the earlier child, not of this composite. In a
        // Selector running child 1, let child 0 be a Sequence whose first conditional failed and
        // now succeeds: child 1 is aborted, current_ becomes 0, and the loop below ticks the
        // Sequence, which resumes after that conditional.
        for (size_t p = 0; p < current_ && (anyChildKinds_ & kLowerAbortChild); ++p) {
            const size_t i = ChildAt(p);
            if (!(childKinds_[i] & kLowerAbortChild)) continue;
            Task& c = *children_[i];
            // The cast relies on only Composites answering true to AbortsLowerPriority().
            if (!static_cast<Composite&>(c).ReevaluateForLowerPriority()) continue;
            children_[ChildAt(current_)]->Abort(true);
            ClearFrom(p + 1);
            current_ = p;
            break;
        }
    }
    for (; current_ < n; ++current_) {
        const TaskStatus s = children_[ChildAt(current_)]->Tick();
        if (s == TaskStatus::Running) return s;
        if (s == stopStatus()) return s;
    }
    // Reached when no child gave the stop answer; with no children a Sequence succeeds and a
    // Selector fails.
    return stopStatus() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}

bool Composite::ReevaluateForLowerPriority() {
    if (isRunning() || !lastStatus()) return false;
    const TaskStatus last = *lastStatus();
    if (!childrenLearned_ || childKinds_.size() != children_.size()) LearnChildren();
    bool onlyConditionalsBefore = true;
    for (size_t p = 0; p < children_.size(); ++p) {
        const size_t i = ChildAt(p);
        Task& c = *children_[i];
        if (!(childKinds_[i] & kConditionalChild)) {
            // Resuming beyond this child would skip its work, so a change found later makes the
            // run start from position 0.
            onlyConditionalsBefore = false;
            continue;
        }
        if (!c.lastStatus()) continue;
        const TaskStatus old = *c.lastStatus();
        const TaskStatus now = Reevaluate(c);
        // A change to the result the composite already gave is no reason to interrupt: after a
        // failed Sequence, a conditional going from Success to Failure ends in false.
        if (now != old && now != last) {
            if (onlyConditionalsBefore) {
                resumeAt_ = p;
                resumeStatus_ = now;
            }
            return true;
        }
        // A failed gate of a sequence (or a taken branch of a selector): later children would not be reached.
        if (now == stopStatus()) return false;
    }
    return false;
}

void RandomSelector::Deserialize(const Json& node) {
    Selector::Deserialize(node);
    // Without the field the seed is 1, so selectors with equally many children and no seed shuffle
    // alike.
    int seed = 1;
    Read(node, "seed", seed);
    rng_.seed(uint32_t(seed));
}

void RandomSelector::OnStart() {
    // A resumed run keeps the order its positions refer to.
    if (!resuming()) {
        order_.resize(children_.size());
        std::iota(order_.begin(), order_.end(), size_t(0));
        std::shuffle(order_.begin(), order_.end(), rng_);
    }
    Selector::OnStart();
}

void Parallel::OnStart() {
    done_.assign(children_.size(), false);
}

TaskStatus Parallel::OnUpdate() {
    bool allDone = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        // Finished children are not ticked again: if child 0 succeeds while child 1 runs, the next
        // tick asks child 1 alone, and its Success completes a Parallel.
        if (done_[i]) continue;
        const TaskStatus s = children_[i]->Tick();
        if (s == TaskStatus::Running) {
            allDone = false;
            continue;
        }
        done_[i] = true;
        if (s == decidingStatus()) return s;  // the rest are ended by Tick
    }
    if (!allDone) return TaskStatus::Running;
    return decidingStatus() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace eng
