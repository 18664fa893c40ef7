// One line of a train order in the order panel: the chips' icon and how many are asked for. Pooled
// ("OrderItem"): the panel takes one per line and gives them back when it redraws or closes.
#pragma once

#include <string>

#include "economy/chips_type.h"
#include "engine/scene/object.h"
#include "framework/pool_obj.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class OrderItem : public PoolObj {
  public:
    static constexpr const char* kPoolName = "OrderItem";

    eng::Handle<eng::Text> txtNum;
    eng::Handle<eng::Image> imgIcon;

    void OnCreate(const std::string& poolName) override;
    // The icon of those chips ("Img_dd_sp1" .. "Img_dd_sp7"; kept for any other value) and the count.
    void Init(::ChipsType chipsType, int count);

    // The chips icon's sprite name, or "" for a value that has none.
    static std::string IconName(::ChipsType chipsType);
};
