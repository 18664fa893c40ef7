/*
 * Runs flavour research and the passive income of researched flavours. One routine, started with
 * the singleton, adds the income to a saved, capped sum, which GetAlbumGain later pays out as
 * money. The other, started by Init, looks through InBuildingData and completes a flavour whose
 * time is up. That list points at the table's own records and is written back to the save after
 * each later change, while events tell the interface to refresh.
 */
#include "economy/album_manager.h"

#include <algorithm>

#include "economy/research_data.h"
#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/serialization.h"
#include "framework/ui_manager.h"
#include "tutorial/guide_manager.h"

namespace {
// The numeric AlbumID of a record ("Chip3_2" -> 10022); unknown IDs sort lowest.
int AlbumNumber(const AlbumData& data) {
    auto id = EnumFromName<AlbumID>(data.ID);
    return id ? int(*id) : 0;
}
}  // namespace

void AlbumManager::OnSingletonInit() {
    DataManager& tables = GameEntry::Data();
    if (AlbumData* first = tables.GetAlbumData(AlbumID::Chip1_1)) {
        first->SetIsUnlock(true);
        first->SetIsCanUnlock(true);
    }
    // Must be set before the income routine gets to AlbumGain, which dereferences it.
    _albumDatas = &tables.AlbumDatas();
    StartRoutine(IncomeRoutine());
    // The loaded entries are temporary copies, so only their IDs are used to find the lasting
    // table records; an ID no longer in the table is dropped.
    const auto saved = GameEntry::GameData().GetObject<Serialization<AlbumData>>(kInBuildingKey);
    for (const AlbumData& entry : saved.Data)
        if (AlbumData* record = tables.GetAlbumData(entry.ID)) InBuildingData.push_back(record);
}

double AlbumManager::AlbumGainCapacity() const {
    if (!_albumGainData) _albumGainData = GameEntry::Data().GetResearchData(ResearchID::图鉴收益);
    // Only the record's pointer is cached. The level is read on each call, so an upgrade counts at
    // once: Value 500 at level 3 gives a capacity of 6500, and a missing record leaves 5000.
    const float bonus = _albumGainData ? _albumGainData->Value * float(_albumGainData->CurLevel()) : 0.0f;
    return double(bonus) + 5000;
}

double AlbumManager::AlbumGain() const {
    double sum = 0;
    for (const AlbumData* data : *_albumDatas) {
        if (!data->IsCanUnlock()) continue;
        const int stars = data->StarCount();
        // The star count indexes Gain directly: with three entries, 2 stars add the third, and 3
        // stars add nothing.
        if (stars >= 0 && size_t(stars) < data->Gain.size()) sum += data->Gain[size_t(stars)];
    }
    return sum;
}

double AlbumManager::CurAlbumGain() const {
    return GameEntry::GameData().GetDouble(kAlbumGainKey, 0);
}
void AlbumManager::SetCurAlbumGain(double value) const {
    GameEntry::GameData().SetDouble(kAlbumGainKey, value);
}

bool AlbumManager::CanGetReward() const {
    return std::any_of(_albumDatas->begin(), _albumDatas->end(),
                       [](const AlbumData* d) { return d->IsCanUnlock() && !d->IsGetReward(); });
}

void AlbumManager::Init() {
    // A repeated Init must not start a second check beside the running one.
    if (!_check.IsRunning()) _check = StartRoutine(ResearchCheck());
}

void AlbumManager::GetAlbumGain() {
    const double gain = CurAlbumGain();
    if (gain <= 0) return;
    GameEntry::Data().CreditReward(CurrencyType::Money, gain);
    // Zeroed before the event, so listeners that read the sum see it already paid out.
    SetCurAlbumGain(0);
    GameEntry::Event().Send<EventID::RefreshAlbumGain>();
}

// Takes no payment and does not test IsReady2Unlock or IsEnough. Calling it again for a flavour in
// progress restarts its date and lists it twice.
void AlbumManager::DoUnlockNewFlavor(AlbumData& data) {
    data.SetInBuilding(true);
    data.SetBuildDate(engine().clock().Now());
    InBuildingData.push_back(&data);
    GameEntry::Event().Send<EventID::RefreshFlavorUI>({&data});
    SaveInBuilding();
}

void AlbumManager::CompleteFlavorByDiamond(AlbumData& data) {
    // One diamond per started minute: 125 s left cost 3.
    const int price = int(std::ceil(float(data.RemainingTime()) / 60.0f));
    GameEntry::Data().UseDiamond(price);
    data.SetIsCanUnlock(true);
    GameEntry::Event().Send<EventID::RefreshTaskItem>();
    data.SetInBuilding(false);
    GameEntry::Event().Send<EventID::RefreshFlavorUI>({&data});
    RemoveInBuilding(data);
    SaveInBuilding();
}

// Null when the line has no researched flavour with an offset of 0 or more.
AlbumData* AlbumManager::GetCurWorkAlbum(std::string_view lineKey) const {
    AlbumData* best = nullptr;
    float bestUV = 0;
    for (AlbumData* data : *_albumDatas) {
        if (data->OwnPipeline != lineKey || !data->IsCanUnlock()) continue;
        // Later records win ties; a negative offset never beats the starting 0.
        if (data->UVPos >= bestUV) {
            best = data;
            bestUV = data->UVPos;
        }
    }
    return best;
}

float AlbumManager::GetUVPos(std::string_view lineKey) const {
    float uv = 0;
    for (const AlbumData* data : *_albumDatas)
        if (data->OwnPipeline == lineKey && data->IsCanUnlock() && data->UVPos > uv) uv = data->UVPos;
    return uv;
}

// The highest AlbumID decides, not the largest bonus, so a later flavour with a smaller
// AttributeUp still replaces an earlier one. Gives 0 when nothing on the line is researched.
float AlbumManager::GetTopAlbumUp(std::string_view lineKey) const {
    const AlbumData* top = nullptr;
    for (const AlbumData* data : *_albumDatas)
        if (data->OwnPipeline == lineKey && data->IsCanUnlock() &&
            (!top || AlbumNumber(*data) > AlbumNumber(*top)))
            top = data;
    return top ? top->AttributeUp : 0;
}

eng::Routine AlbumManager::IncomeRoutine() {
    for (;;) {
        co_await eng::WaitUntil([] { return GameEntry::Guide().IsGuideClear(GuideID::新手引导); });
        co_await eng::WaitForSeconds(kIncomePeriod);
        const double capacity = AlbumGainCapacity();
        double gain = CurAlbumGain() + AlbumGain();
        // At a capacity of 5000, a sum of 4990 plus 25 is stored as 5000; the excess is lost.
        if (gain >= capacity) gain = capacity;
        SetCurAlbumGain(gain);
        GameEntry::Event().Send<EventID::RefreshAlbumGain>();
    }
}

eng::Routine AlbumManager::ResearchCheck() {
    for (;;) {
        co_await eng::NextFrame();
        // At most one flavour completes per pass.
        for (AlbumData* data : InBuildingData) {
            // Time is counted from the saved start date, so research also advances while the game
            // is closed.
            if (data->RemainingTime() > 0) continue;
            data->SetIsUnlock(true);
            data->SetIsCanUnlock(true);
            data->SetInBuilding(false);
            GameEntry::Event().Send<EventID::RefreshTaskItem>();
            GameEntry::Event().Send<EventID::RefreshFlavorUI>({data});
            RemoveInBuilding(*data);
            SaveInBuilding();
            UIManager& ui = GameEntry::UI();
            // The flavour is already completed and saved here, so skipping the page loses only the
            // notice.
            if (!ui.IsOpen("UINewChips") && !ui.IsOpen("Page_OfflineIncome"))
                ui.OpenUI("UINewChips", UILevel::PopUp);
            // Needed because RemoveInBuilding has just erased from the vector this loop walks,
            // which invalidates its iterators. Other flavours that are due wait for the next pass,
            // about a second later.
            break;
        }
        co_await eng::WaitForSeconds(1);
    }
}

void AlbumManager::SaveInBuilding() const {
    Serialization<AlbumData> list;
    for (const AlbumData* data : InBuildingData) list.Data.push_back(*data);
    GameEntry::GameData().SetObject(kInBuildingKey, list);
}

void AlbumManager::RemoveInBuilding(const AlbumData& data) {
    // Matches by ID rather than by pointer, so a copy of the record works too, and duplicates go
    // together.
    std::erase_if(InBuildingData, [&](const AlbumData* d) { return d->ID == data.ID; });
}
