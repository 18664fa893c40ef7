/*
 * Runs the pop-up in which one piece of equipment is upgraded: a list with a pooled row per equip
 * skill, plus staff and research tabs that appear for production lines alone. The opening function
 * packs the equipment and a camera key into a record, which OnInit reads to bind widgets, build
 * the rows and attach listeners. Each tab click ends in one switching routine that sets panels and
 * label colours together. Closing slides the panel down first; OnClose then detaches the
 * listeners, hands the rows back to the pool and may move the camera back.
 */
#include "interface/page_levelup.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/audio_manager.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "framework/pool_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"
#include "interface/page_levelup_item.h"
#include "tutorial/guide_manager.h"
#include "world/agents/camera_manager.h"
#include "world/factory/equipment_base.h"
#include "world/factory/production_line.h"

ENG_REGISTER_COMPONENT_AS(Page_Levelup, "Page_Levelup")

void OpenEquipmentLevelupPage(EquipmentBase* equip, const std::string& cameraGuide) {
    // The camera key is not used while opening; it waits in the record until OnClose looks up the
    // remembered view with it.
    auto data = std::make_shared<Page_LevelupData>();
    data->MyEquipmentBase = equip;
    data->CameraGuide = cameraGuide;
    UIManager::Instance().OpenUI<Page_Levelup>(UILevel::PopUp, data);
}

namespace {

bool NoviceGuideClear() {
    return GuideManager::Instance().IsGuideClear(GuideID::新手引导);
}

void ColourLabel(const eng::Handle<eng::Toggle>& toggle, const float (&rgb)[3]) {
    if (!toggle) return;
    if (eng::Text* label = toggle->gameObject()->GetComponentInChildren<eng::Text>(true))
        label->color = eng::Color{rgb[0], rgb[1], rgb[2], 1};
}

}  // namespace

// Must come after OnClose, which still needs these handles to detach listeners and the record for
// its camera key.
void Page_Levelup::ClearUIComponents() {
    Mask = Button_Close = {};
    Down = Content = {};
    tlgUpgrade = tlgStaff = tlgResearch = {};
    UpgradePanel = StaffPanel = ResearchPanel = {};
    mPrivateData.reset();
}

void Page_Levelup::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_LevelupData>(data);
    eng::GameObject* root = gameObject();
    Mask = FindWidget<eng::Button>(root, "Mask");
    Down = FindWidget<eng::RectTransform>(root, "Down");
    Button_Close = FindWidget<eng::Button>(root, "Button_Close");
    tlgUpgrade = FindWidget<eng::Toggle>(root, "tlgUpgrade");
    tlgStaff = FindWidget<eng::Toggle>(root, "tlgStaff");
    tlgResearch = FindWidget<eng::Toggle>(root, "tlgResearch");
    UpgradePanel = eng::Handle<eng::GameObject>(root->FindDeep("UpgradePanel"));
    StaffPanel = eng::Handle<eng::GameObject>(root->FindDeep("StaffPanel"));
    ResearchPanel = eng::Handle<eng::GameObject>(root->FindDeep("ResearchPanel"));
    // Content is looked up below UpgradePanel, not from the root, so an object of the same name in
    // another panel cannot be picked.
    if (UpgradePanel)
        if (eng::GameObject* content = UpgradePanel->FindDeep("Content"))
            Content = content->GetComponent<eng::RectTransform>();

    const auto close = [self = eng::Handle<Page_Levelup>(this)] {
        if (self) self->OnclickClose();
    };
    if (Button_Close) closeClick_ = Button_Close->onClick.AddListener(close);
    if (Mask) maskClick_ = Mask->onClick.AddListener(close);

    // With no equipment, or equipment without data, the page still opens, just without rows.
    EquipmentBase* equip = mData().MyEquipmentBase.Get();
    if (equip && equip->Data) {
        DataManager& tables = DataManager::Instance();
        // Without a Content object the rows are parented to the page root.
        eng::GameObject* parent = Content ? Content->gameObject() : root;
        // Handed to each row so that it can have the whole list redrawn, not just itself.
        const auto refresh = [self = eng::Handle<Page_Levelup>(this)] {
            if (self) self->UpdetListInfo();
        };
        for (const std::string& id : equip->Data->EquipSkillList) {
            EquipSkillData* skill = tables.GetEquipSkillData(id);
            auto* row =
                PoolManager::Instance().CreateObj<Page_LevelupItem>(Page_LevelupItem::kPoolName, parent);
            if (!row) continue;
            row->Init(equip, skill, refresh);
            page_LevelupItemsList.emplace_back(row);
        }
    }

    // The cast gives null for other equipment and for a null pointer, so both hide the two extra
    // tabs. For a line the upgrade tab is applied by a direct call, before the toggle listeners
    // exist; otherwise the panels keep their template state.
    const bool isLine = dynamic_cast<Equipments_传送带*>(equip) != nullptr;
    if (tlgStaff) tlgStaff->gameObject()->SetActive(isLine);
    if (tlgResearch) tlgResearch->gameObject()->SetActive(isLine);
    // The research tab's flavour cells and the staff tab are set up here once the economy provides them.
    if (isLine) OnUpgradeClick(true);

    eng::Handle<Page_Levelup> self(this);
    if (tlgUpgrade)
        toggleIds_[0] = tlgUpgrade->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnUpgradeClick(on);
        });
    if (tlgStaff)
        toggleIds_[1] = tlgStaff->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnStaffClick(on);
        });
    if (tlgResearch)
        toggleIds_[2] = tlgResearch->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnResearchClick(on);
        });
}

void Page_Levelup::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    if (Down) UtilAnim::DoRectMoveUp(Down.Get());
    // The counter moves only while the novice guide is unfinished. The first opening makes it 1
    // and leaves the list alone, the second makes it 2 and scrolls to kGuideScrollY, the third
    // makes it 3 and does nothing. It advances even if Content is missing.
    if (!NoviceGuideClear()) {
        GuideManager& guide = GuideManager::Instance();
        if (++guide.OpenLevelUpTimes == 2 && Content) Content->SetAnchoredPosition({0, kGuideScrollY});
    }
}

void Page_Levelup::UpdetListInfo() {
    for (const auto& row : page_LevelupItemsList)
        if (row) row->UpdateInfo();
}

// Also reached from OnInit for a line, so the click sound plays on opening too. The guide events
// go out on each selection of their tab, whatever the guide's state.
void Page_Levelup::ShowTab(Tab tab) {
    AudioManager::Instance().PlaySound("YX_button");
    if (tab == Tab::Staff) EventManager::Instance().Send<EventID::FinishOneGuide>({23});
    if (tab == Tab::Research) EventManager::Instance().Send<EventID::FinishOneGuide>({25});
    if (UpgradePanel) UpgradePanel->SetActive(tab == Tab::Upgrade);
    if (StaffPanel) StaffPanel->SetActive(tab == Tab::Staff);
    if (ResearchPanel) ResearchPanel->SetActive(tab == Tab::Research);
    ColourLabel(tlgUpgrade, tab == Tab::Upgrade ? kActive : kInactive);
    ColourLabel(tlgStaff, tab == Tab::Staff ? kActive : kInactive);
    ColourLabel(tlgResearch, tab == Tab::Research ? kActive : kInactive);
}

// Toggles report being switched off as well; reacting to that would bring back the tab being left.
void Page_Levelup::OnUpgradeClick(bool isOn) {
    if (isOn) ShowTab(Tab::Upgrade);
}

void Page_Levelup::OnStaffClick(bool isOn) {
    if (isOn) ShowTab(Tab::Staff);
}

void Page_Levelup::OnResearchClick(bool isOn) {
    if (isOn) ShowTab(Tab::Research);
}

void Page_Levelup::DoEvent(int eventID, const EventParams& param) {
    UIBase::DoEvent(eventID, param);
    // The rows redraw themselves on RefreshDataUI; the staff and research tabs react here once they exist.
}

void Page_Levelup::OnclickClose() {
    // With nothing to slide, the page closes at once.
    if (!Down) {
        CloseUI([] { UIManager::Instance().CloseUI<Page_Levelup>(); });
        return;
    }
    eng::Handle<Page_Levelup> self(this);
    // The real close waits for the slide to end, and the handle is checked because the page may be
    // gone by then.
    UtilAnim::DoRectMoveDown(Down.Get(), [self] {
        if (self) self->CloseUI([] { UIManager::Instance().CloseUI<Page_Levelup>(); });
    });
}

void Page_Levelup::OnClose() {
    UIBase::OnClose();
    if (Button_Close) Button_Close->onClick.RemoveListener(closeClick_);
    if (Mask) Mask->onClick.RemoveListener(maskClick_);
    // Rows are recycled before the list is cleared, since it holds the handles needed to reach
    // them.
    for (const auto& row : page_LevelupItemsList)
        if (row) row->RecycleSelf(false);
    page_LevelupItemsList.clear();
    // While the novice guide is unfinished the camera is not moved back.
    if (NoviceGuideClear()) {
        CameraManager& camera = CameraManager::Instance();
        // A panel opened without a glide (no remembered view) leaves the camera where it is.
        if (camera.HasRememberedView(mData().CameraGuide)) camera.Back4Building(mData().CameraGuide);
    }
    if (tlgUpgrade) tlgUpgrade->onValueChanged.RemoveListener(toggleIds_[0]);
    if (tlgStaff) tlgStaff->onValueChanged.RemoveListener(toggleIds_[1]);
    if (tlgResearch) tlgResearch->onValueChanged.RemoveListener(toggleIds_[2]);
}
