/*
 * Stores a milestone's claimed flag in the save under a key built from ID.
 */
#include "economy/task_activity_data.h"

#include "framework/saved_value.h"

bool TaskActivityData::HasGet() const {
    return saved::GetFlag("HasGetTaskActivity" + ID);
}
void TaskActivityData::SetHasGet(bool claimed) const {
    saved::SetFlag("HasGetTaskActivity" + ID, claimed);
}
