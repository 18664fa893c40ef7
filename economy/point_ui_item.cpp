/*
 * Sells research points for diamonds from one panel entry. Deserialize reads and bounds the price
 * and amount, OnAwake then writes them to the labels and connects the button, and each
 * RefreshDataUI event rechecks whether the player can pay.
 */
#include "economy/point_ui_item.h"

#include <algorithm>
#include <string>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/ui_base.h"
#include "framework/util_extension.h"

ENG_REGISTER_COMPONENT_AS(PointUIItem, "PointUIItem")

void PointUIItem::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "Diamond", Diamond);
    eng::ReadField(fields, "Point", Point);
    // A pack is never free and never takes points away.
    Diamond = std::max(1, Diamond);
    Point = std::max(0, Point);
}

void PointUIItem::OnAwake() {
    eng::GameObject* root = gameObject();
    txtReward = FindWidget<eng::Text>(root, "txtReward");
    txtPrice = FindWidget<eng::Text>(root, "txtPrice");
    btnBuy = FindWidget<eng::Button>(root, "btnBuy");
    // The labels are written only here, so changing Point or Diamond afterwards would not show.
    if (txtReward) txtReward->SetText(std::to_string(Point));
    if (txtPrice) txtPrice->SetText(std::to_string(Diamond));
    if (btnBuy) btnBuy->onClick.AddListener([this] { OnBuyClick(); });
    RefreshButtonState();
}

void PointUIItem::RefreshButtonState() {
    if (!btnBuy) return;
    // Holding exactly the price is enough, matching the test in OnBuyClick.
    if (DataManager::Instance().Diamond() >= Diamond)
        UtilExtension::Reset(btnBuy.Get(), true);
    else
        UtilExtension::SetGray(btnBuy.Get(), true);
}

void PointUIItem::DoEvent(int eventID, const EventParams& param) {
    GameBehaviour::DoEvent(eventID, param);
    if (eventID == int(EventID::RefreshDataUI)) RefreshButtonState();
}

void PointUIItem::OnBuyClick() {
    DataManager& data = DataManager::Instance();
    // Checked again at the click, because the button's look is only as fresh as the last
    // RefreshDataUI event.
    if (data.Diamond() < Diamond) return;
    // The price is taken first and the points are credited after it.
    data.UseDiamond(Diamond);
    data.CreditReward(CurrencyType::ResearchPoint, double(Point));
}
