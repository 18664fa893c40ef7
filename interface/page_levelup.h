// The equipment upgrade panel: a bottom sheet over the factory for one piece of equipment. Its first tab
// lists the equipment's facility skills, one pooled row each; a production line adds the staff and
// flavour-research tabs (their content is the economy's). The sheet slides in on real time and out on game
// time; closing it after the first tutorial glides the camera back to the view remembered under CameraGuide.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "framework/ui_base.h"

class EquipmentBase;
class Page_LevelupItem;

struct Page_LevelupData : UIDataBase {
    eng::Handle<EquipmentBase> MyEquipmentBase;
    // Key of the camera view remembered before the glide to the equipment.
    std::string CameraGuide;
};

class Page_Levelup : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Levelup";

    // Tab label colours.
    static constexpr float kActive[3] = {0.11372549f, 0.28235295f, 0.67058825f};
    static constexpr float kInactive[3] = {0.6862745f, 0.77254903f, 0.9764706f};
    // Where the second opening during the first tutorial scrolls the rows to.
    static constexpr float kGuideScrollY = 448;

    std::vector<eng::Handle<Page_LevelupItem>> page_LevelupItemsList;
    std::shared_ptr<Page_LevelupData> mPrivateData;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;
    void DoEvent(int eventID, const EventParams& param) override;

    void UpdetListInfo();
    void OnUpgradeClick(bool isOn);
    void OnStaffClick(bool isOn);
    void OnResearchClick(bool isOn);
    void OnclickClose();

    Page_LevelupData& mData() { return EnsureData(mPrivateData); }
    Page_LevelupData& Data() { return mData(); }

    eng::RectTransform* down() const { return Down.Get(); }
    eng::RectTransform* content() const { return Content.Get(); }

  private:
    enum class Tab { Upgrade, Staff, Research };
    void ShowTab(Tab tab);

    eng::Handle<eng::Button> Mask, Button_Close;
    eng::Handle<eng::RectTransform> Down, Content;
    eng::Handle<eng::Toggle> tlgUpgrade, tlgStaff, tlgResearch;
    eng::Handle<eng::GameObject> UpgradePanel, StaffPanel, ResearchPanel;
    int maskClick_ = 0, closeClick_ = 0;
    int toggleIds_[3] = {0, 0, 0};
};

// Opens the panel for `equip` with the camera key that brought the view there (the tap router's link
// map_links::OpenEquipmentLevelupPage, once the camera's glide to the equipment has ended).
void OpenEquipmentLevelupPage(EquipmentBase* equip, const std::string& cameraGuide);
