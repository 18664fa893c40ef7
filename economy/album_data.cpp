/*
 * Keeps a flavour's progress in the saved values under its ID plus a suffix, and derives the
 * research timer and start conditions from it. The record caches none of this, which is why the
 * setters are const and why two copies with the same ID share one state. Prerequisites and
 * seasonings are looked up by ID in DataManager.
 */
#include "economy/album_data.h"

#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/saved_value.h"
#include "puzzle/flavoring_data.h"

namespace {
eng::DateTime Now() {
    return eng::Engine::Current()->clock().Now();
}
}  // namespace

bool AlbumData::IsUnlock() const {
    return saved::GetFlag(ID + "Unlock");
}
void AlbumData::SetIsUnlock(bool value) const {
    saved::SetFlag(ID + "Unlock", value);
}
bool AlbumData::IsCanUnlock() const {
    // The unlock flag wins: clearing "IsCanUnlock" has no effect on the result while "Unlock" is
    // set.
    return IsUnlock() || saved::GetFlag(ID + "IsCanUnlock");
}
void AlbumData::SetIsCanUnlock(bool value) const {
    saved::SetFlag(ID + "IsCanUnlock", value);
}
int AlbumData::StarCount() const {
    return saved::GetInt(ID + "Star", 0, 0, 3);
}
void AlbumData::SetStarCount(int stars) const {
    saved::SetInt(ID + "Star", stars);
}
bool AlbumData::IsGetReward() const {
    return saved::GetFlag(ID + "Reward");
}
void AlbumData::SetIsGetReward(bool value) const {
    saved::SetFlag(ID + "Reward", value);
}

eng::DateTime AlbumData::BuildDate() const {
    return eng::DateTime::FromOADate(saved::GetOADate(ID + "BuildDate", Now().ToOADate()));
}
void AlbumData::SetBuildDate(const eng::DateTime& when) const {
    saved::SetDouble(ID + "BuildDate", when.ToOADate());
}
bool AlbumData::InBuilding() const {
    return saved::GetFlag(ID + "InBuilding");
}
void AlbumData::SetInBuilding(bool value) const {
    saved::SetFlag(ID + "InBuilding", value);
}

int AlbumData::RemainingTime() const {
    // With ResTime 600 and a start 90.7 s ago this gives 510. Without a saved date BuildDate is
    // now, so the full ResTime remains.
    return ResTime - int(Now().SecondsSince(BuildDate()));
}

bool AlbumData::IsReady2Unlock() const {
    if (ResDepend.empty()) return true;
    DataManager& data = DataManager::Instance();
    // An ID missing from the table is skipped, so a list of only unknown IDs gives false.
    for (const std::string& id : ResDepend)
        if (const AlbumData* dep = data.GetAlbumData(id); dep && dep->IsCanUnlock()) return true;
    return false;
}

bool AlbumData::IsEnough() const {
    DataManager& data = DataManager::Instance();
    for (const std::string& id : Stuff) {
        const FlavoringData* f = data.GetFlavoringData(id);
        // An unknown seasoning counts as out of stock, while an empty recipe passes.
        if (!f || f->Count() <= 2) return false;
    }
    return true;
}
