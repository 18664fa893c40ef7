// One facility skill in the equipment upgrade panel: icon, name, level n/max with its bar, stars, description
// with the value, price and one of four buttons (0 upgrade, 1 not-enough-money offer, 2 locked, 3 maximum;
// maximum beats locked beats offer beats upgrade). An upgrade is bought through EquipSkillUpgrade (pays,
// stores the level, tells the world); the row then glides the camera to what changed. Rows are pooled
// ("Page_LevelupItem"): taken when the panel opens, given back when it closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/pool_obj.h"

class EquipmentBase;
struct EquipSkillData;

class Page_LevelupItem : public PoolObj {
  public:
    static constexpr const char* kPoolName = "Page_LevelupItem";
    enum ButtonIndex { kUpgrade = 0, kNoMoney = 1, kLocked = 2, kMax = 3 };

    eng::Handle<EquipmentBase> BelongEquip;
    EquipSkillData* MyEquipSkillItem = nullptr;
    std::vector<eng::Handle<eng::GameObject>> ButtonList;
    std::vector<eng::Handle<eng::GameObject>> Star_List;
    eng::Handle<eng::Image> Image_Icon;
    eng::Handle<eng::Text> Text_SkillName;
    eng::Handle<eng::Text> Text_CurLevel;
    eng::Handle<eng::Text> Text_Des;
    eng::Handle<eng::Image> ProgressFont;
    eng::Handle<eng::Text> Text_UpgradeCostNum;
    std::function<void()> _action;
    int _upgradeTimes = 0;
    eng::Handle<eng::GameObject> ButtonTip;

    void DoEvent(int eventID, const EventParams& param) override;
    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;

    void Init(EquipmentBase* equip, EquipSkillData* skill, std::function<void()> action);
    void UpdateInfo();
    void UpdateButtonList();
    void UpdateStar();
    void SetState(eng::GameObject* button, bool gray, bool texts = false);
    void ButtonTipShow(bool shown);

    void OnclickUpgrade();
    void OnclickLookGuangGao();
    void OnclickUnlockBuild();

    // The index of the button shown now, -1 when none.
    int ShownButton() const;
    // The skill is one of the lockable ones and its building or line is not there yet.
    bool IsLocked() const;

  protected:
    void Update() override;

  private:
    void BindWidgets();
    void RedrawTexts();
    void MoveCamera();

    std::vector<int> clickIds_;
    bool bound_ = false;
};
