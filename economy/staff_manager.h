// The staff roster: the data manager's own staff list, sorted by rarity (highest first) when taken.
#pragma once

#include <string_view>
#include <vector>

#include "economy/staff_data.h"
#include "engine/scene/component.h"
#include "framework/singleton.h"

class StaffManager : public eng::Component, public MonoSingleton<StaffManager> {
  public:
    static constexpr const char* kObjectName = "StaffManager";

    void OnSingletonInit() override;

    // A member of that rarity that can still take cards, all equally likely; falls back upward (r + 1) when
    // the band is full or empty, and answers nullptr past rarity 4.
    StaffData* GetRandomStaff(int rarity) const;
    std::vector<StaffData*> GetStaffDatasByRarity(int rarity) const;
    std::vector<StaffData*> GetUnlockedStaff() const;
    StaffData* GetStaffDataByWorkLineId(std::string_view lineId) const;
    bool HasStaff() const;
    // Some member below its top level holds the cards of its next step and the diamonds cover its price.
    bool HasCanUpgradeStaff() const;

    const std::vector<StaffData*>& staff() const { return *_staffDatas; }

  private:
    std::vector<StaffData*>* _staffDatas = nullptr;
};
