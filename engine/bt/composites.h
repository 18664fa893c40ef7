// The runtime's composites. A composite runs its children in order within one tick until one answers Running
// (resumed next tick) or decides the result.
//   Sequence        Failure at the first child that fails, Success when all succeed
//   Selector        Success at the first child that succeeds, Failure when all fail
//   RandomSelector  a Selector over a shuffled order (new shuffle each run; "seed" field)
//   Parallel        ticks every unfinished child each tick; Failure as soon as one fails (the rest are
//   ended),
//                   Success when all succeeded
//   ParallelSelector  the same, but Success as soon as one succeeds, Failure when all failed
// Conditional aborts ("abort" on a Sequence, Selector or RandomSelector: "None", "Self", "LowerPriority",
// "Both") re-evaluate the composite's direct Conditional children that have answered in its current or last
// run:
//   Self           while the composite runs a later child: a conditional whose answer changed ends the
//   running
//                  child (OnConditionalAbort, OnEnd) and the composite answers with the new result.
//   LowerPriority  while a later sibling under the same parent runs: a conditional whose answer changed, to
//   an
//                  answer other than this composite's last result, ends that sibling and the parent goes back
//                  to this composite. When only conditionals precede the changed one, the composite resumes
//                  after it without asking it twice in the tick.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/bt/task.h"

namespace eng {

enum class AbortType { None, Self, LowerPriority, Both };

class Composite : public ParentTask {
  public:
    AbortType abortType() const { return abort_; }
    void Deserialize(const Json& node) override;

    // Re-evaluates the conditionals for a lower-priority abort; true when the parent must come back here.
    bool ReevaluateForLowerPriority();

  protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

    // Sequence: Failure ends the run; Selector: Success ends it.
    virtual TaskStatus stopStatus() const = 0;
    // Child index at a position of the run order (a shuffle for the random selector).
    virtual size_t ChildAt(size_t position) const { return position; }
    bool resuming() const { return resumeAt_ != SIZE_MAX; }

  public:
    bool AbortsLowerPriority() const override {
        return abort_ == AbortType::LowerPriority || abort_ == AbortType::Both;
    }

  private:
    bool ChecksSelf() const { return abort_ == AbortType::Self || abort_ == AbortType::Both; }
    // What each child is (bit 0: a conditional, bit 1: aborts lower priority), read once: a tree's shape
    // does not change once built, and the tick need not ask every earlier child again.
    static constexpr uint8_t kConditionalChild = 1, kLowerAbortChild = 2;
    void LearnChildren();
    // Re-ticks a finished conditional; its new answer (the old one if it would keep running).
    static TaskStatus Reevaluate(Task& conditional);
    void ClearFrom(size_t position);

    AbortType abort_ = AbortType::None;
    size_t current_ = 0;  // position in the run order
    // Set by ReevaluateForLowerPriority: where the coming run resumes and with which answer.
    size_t resumeAt_ = SIZE_MAX;
    TaskStatus resumeStatus_ = TaskStatus::Success;
    std::vector<uint8_t> childKinds_;
    uint8_t anyChildKinds_ = 0;
    bool childrenLearned_ = false;
};

// Named apart from the tweens' eng::Sequence: two classes of one name break the one-definition rule (their
// destructors would be merged at link time). Trees still call it "Sequence".
class SequenceTask : public Composite {
  protected:
    TaskStatus stopStatus() const override { return TaskStatus::Failure; }
};

class Selector : public Composite {
  protected:
    TaskStatus stopStatus() const override { return TaskStatus::Success; }
};

class RandomSelector : public Selector {
  public:
    void Deserialize(const Json& node) override;

  protected:
    void OnStart() override;
    size_t ChildAt(size_t position) const override {
        return position < order_.size() ? order_[position] : position;
    }

  private:
    std::mt19937 rng_{1};
    std::vector<size_t> order_;
};

class Parallel : public ParentTask {
  protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    // Parallel: Failure decides; ParallelSelector: Success decides.
    virtual TaskStatus decidingStatus() const { return TaskStatus::Failure; }

  private:
    std::vector<bool> done_;
};

class ParallelSelector : public Parallel {
  protected:
    TaskStatus decidingStatus() const override { return TaskStatus::Success; }
};

}  // namespace eng
