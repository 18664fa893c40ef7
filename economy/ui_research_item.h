// One research record in the research panel: icon, name, "Lv." level with its bar, the description with the
// current bonus in green, and the one set of buttons that fits the wallet: buy; or, for a common record the
// money does not cover, the research offer beside the not-enough-money prompt; or, for an epic record the
// diamonds do not cover, the not-enough-diamond button laid over the buy button; at the maximum only the
// maximum badge. Rows are pooled ("UIResearchItem"): taken when a tab fills, given back when it empties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/pool_obj.h"

struct ResearchData;

class UIResearchItem : public PoolObj {
  public:
    static constexpr const char* kPoolName = "UIResearchItem";

    ResearchData* Data = nullptr;
    eng::Handle<eng::Image> imgIcon;
    eng::Handle<eng::Text> txtLv, txtName, txtDes;
    eng::Handle<eng::Image> imgProgress;
    std::vector<eng::Handle<eng::Text>> txtPrice;
    std::vector<eng::Handle<eng::GameObject>> objMoneyIcon;
    eng::Handle<eng::GameObject> objDiamondIcon;
    eng::Handle<eng::GameObject> btnBuy, btnLevelMax, btnAds, btnNotEnoughMoney, btnNotEnoughDiamond;

    void OnCreate(const std::string& poolName) override;
    void DoEvent(int eventID, const EventParams& param) override;

    void Init(ResearchData* data);
    void RefreshUI();

    void OnBuyClick();
    void OnAdsClick();
    void OnNotEnoughMoneyClick();
    void OnNotEnoughDiamondClick();

    // The translated description with "**" replaced by the current bonus in green.
    static std::string DesText(const ResearchData& data);

  private:
    void BindWidgets();
    void RefreshDes();

    bool bound_ = false;
    // The frame of the last purchase: two clicks reaching the row in one frame buy one level.
    uint64_t boughtFrame_ = UINT64_MAX;
};
