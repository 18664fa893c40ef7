/*
 * Shows one order line as an icon and a number. OnCreate looks up the two widgets, and Init writes
 * into whichever of them exist, so a template lacking one still works.
 */
#include "economy/order_item.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

ENG_REGISTER_COMPONENT_AS(OrderItem, "OrderItem")

void OrderItem::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    // A handle that is already set is kept; the search by name only fills a blank one.
    if (!txtNum) txtNum = FindWidget<eng::Text>(gameObject(), "txtNum");
    if (!imgIcon) imgIcon = FindWidget<eng::Image>(gameObject(), "imgIcon");
}

std::string OrderItem::IconName(::ChipsType chipsType) {
    const int k = int(chipsType);
    if (k < int(ChipsType::Line1) || k > int(ChipsType::Line7)) return "";
    // The sprite number equals the enum value, so Line3 gives "Img_dd_sp3".
    return "Img_dd_sp" + std::to_string(k);
}

void OrderItem::Init(::ChipsType chipsType, int count) {
    if (imgIcon) {
        const std::string icon = IconName(chipsType);
        if (!icon.empty()) {
            imgIcon->atlas = "OrderAtlas";
            imgIcon->sprite = icon;
        }
    }
    if (txtNum) txtNum->SetText(std::to_string(count));
}
