// A production line's work-time bubble: the line it belongs to and its saved work time ("WorkTime" + line ID,
// default 1200 s). It is the payload of NeedSupportFlavoring, which opens the line's support panel.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/record_ids.h"

class WorklineTips : public eng::Component {
  public:
    static constexpr int kDefaultWorkTime = 1200;

    EquipmentID WorklineId = EquipmentID::流水线0;

    int WorkTime() const;
    void SetWorkTime(int seconds) const;

    void Deserialize(const nlohmann::json& fields) override;
};
