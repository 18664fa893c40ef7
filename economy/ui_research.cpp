/*
 * Builds a two-tab list out of pooled rows. OnInit binds the widgets, starts the pop-in, loads
 * both record lists and ends by selecting the common tab, so the lists must be loaded before that
 * last call. Each tab handler recolours the labels and calls Fill, which gives the old rows back
 * to the pool before taking new ones. _items holds the rows on show; Fill and OnClose both empty
 * it.
 */
#include "economy/ui_research.h"

#include "economy/research_data.h"
#include "economy/ui_research_item.h"
#include "engine/scene/component_registry.h"
#include "framework/data_manager.h"
#include "framework/pool_manager.h"
#include "framework/record_ids.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"
#include "offers/ads_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_manager.h"

ENG_REGISTER_COMPONENT_AS(UIResearch, "UIResearch")

namespace {

constexpr float kMaskAlpha = 0.8f;
// Colour channels run from 0 to 1, so the byte values are divided by 255: 29, 72 and 171 give
// about 0.11, 0.28 and 0.67, a blue.
const eng::Color kSelectedTab{29 / 255.0f, 72 / 255.0f, 171 / 255.0f, 1};
const eng::Color kOtherTab{1, 1, 1, 1};

void ColourLabel(const eng::Handle<eng::Toggle>& toggle, const eng::Color& colour) {
    if (!toggle) return;
    if (eng::Text* label = toggle->gameObject()->GetComponentInChildren<eng::Text>(true))
        label->color = colour;
}

}  // namespace

// A record with NeedCheck is followed from its skill to the equipment that skill belongs to,
// looked up in the 加工区 building. A null at any step (no skill, map, building or equipment) hides
// the row, and so does equipment whose object is inactive.
bool UIResearch::IsShownOnCommonTab(const ResearchData& data) {
    if (!data.NeedCheck) return true;
    const EquipSkillData* skill = DataManager::Instance().GetEquipSkillData(data.SkillID);
    const MapManager* map = MapManager::Existing();
    const BuildingBase* area = map ? map->GetBuilding(BuildingID::加工区) : nullptr;
    const EquipmentBase* equip = skill && area ? area->GetNameEquip(skill->BelongEquip) : nullptr;
    return equip && equip->gameObject()->activeSelf();
}

void UIResearch::ClearUIComponents() {
    Mask = btnClose = {};
    Bg = {};
    TlgCommon = TlgEpic = {};
    View = {};
    Content = {};
    txtAdsTimes = {};
    mPrivateData.reset();
}

void UIResearch::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<UIResearchData>(data);
    eng::GameObject* root = gameObject();
    // The mask is bound as a button because a tap on it closes the panel; the image used for the
    // fade is fetched from the same object.
    Mask = FindWidget<eng::Button>(root, "Mask");
    Bg = FindNode(root, "Bg");
    btnClose = FindWidget<eng::Button>(root, "btnClose");
    TlgCommon = FindWidget<eng::Toggle>(root, "TlgCommon");
    TlgEpic = FindWidget<eng::Toggle>(root, "TlgEpic");
    View = FindWidget<eng::ScrollRect>(root, "View");
    Content = FindWidget<eng::RectTransform>(root, "Content");
    txtAdsTimes = FindWidget<eng::Text>(root, "txtAdsTimes");

    // The rows do not scroll while the panel pops in.
    if (View) View->SetEnabled(false);
    eng::Image* maskImage = Mask ? Mask->gameObject()->GetComponent<eng::Image>() : nullptr;
    eng::Handle<UIResearch> self(this);
    // The callback runs when the pop-in is over, and the panel may be gone by then, so both the
    // panel handle and View are tested first.
    UtilAnim::DoScaleWithMask(maskImage, Bg ? Bg.Get() : root, kMaskAlpha, nullptr, [self] {
        if (self && self->View) self->View->SetEnabled(true);
    });

    DataManager& tables = DataManager::Instance();
    _commonDatas = tables.GetAllCommonResearchData();
    _epicDatas = tables.GetAllEpicResearchData();

    const auto close = [self] {
        if (self) self->OnCloseClick();
    };
    // The returned ids are kept so that OnClose can remove exactly these listeners and leave
    // others on the same widgets alone.
    if (btnClose) closeClick_ = btnClose->onClick.AddListener(close);
    if (Mask) maskClick_ = Mask->onClick.AddListener(close);
    if (TlgCommon)
        commonToggle_ = TlgCommon->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnCommonClick(on);
        });
    if (TlgEpic)
        epicToggle_ = TlgEpic->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnEpicClick(on);
        });
    // The counter is shown from the start: the template's text would be stale after today's first offer.
    RefreshAdsTimes();
    // The first fill is made by a direct call, so it does not depend on a toggle changing its
    // value.
    OnCommonClick(true);
}

void UIResearch::OnCommonClick(bool isOn) {
    // The toggle reports being switched off as well as on. Only the tab switched on fills the
    // list; reacting to both would let the tab being left refill it with its own rows.
    if (!isOn) return;
    ColourTabs(true);
    Fill(_commonDatas, true);
}

void UIResearch::OnEpicClick(bool isOn) {
    if (!isOn) return;
    ColourTabs(false);
    Fill(_epicDatas, false);
}

void UIResearch::ColourTabs(bool commonSelected) {
    ColourLabel(TlgCommon, commonSelected ? kSelectedTab : kOtherTab);
    ColourLabel(TlgEpic, commonSelected ? kOtherTab : kSelectedTab);
}

// Replaces the rows on show with one row per record, in list order. Null records are skipped, and
// so are rows the pool cannot supply; the equipment check applies to the common list only.
void UIResearch::Fill(const std::vector<ResearchData*>& records, bool common) {
    // The old rows go back before new ones are requested, so the pool can hand the same objects
    // out again. A handle whose row has been destroyed is skipped.
    for (const auto& row : _items)
        if (row) row->RecycleSelf(false);
    _items.clear();
    eng::GameObject* parent = Content ? Content->gameObject() : gameObject();
    PoolManager& pools = PoolManager::Instance();
    for (ResearchData* record : records) {
        if (!record || (common && !IsShownOnCommonTab(*record))) continue;
        auto* row = pools.CreateObj<UIResearchItem>(UIResearchItem::kPoolName, parent);
        if (!row) continue;
        row->Init(record);
        _items.emplace_back(row);
    }
    // A new tab starts at its top row.
    if (Content) Content->SetAnchoredPosition({0, 0});
}

void UIResearch::RefreshAdsTimes() {
    // Rows call this from outside after an offer, so it has to cope with a template that has no
    // counter.
    if (!txtAdsTimes) return;
    const AdsManager& ads = AdsManager::Instance();
    txtAdsTimes->SetText(std::to_string(ads.ResearchAdsTimes()) + "/" +
                         std::to_string(ads.MaxResearchAdsTimes));
}

void UIResearch::OnCloseClick() {
    eng::Image* maskImage = Mask ? Mask->gameObject()->GetComponent<eng::Image>() : nullptr;
    CloseUIByScale(maskImage, Bg.Get());
}

void UIResearch::OnClose() {
    UIBase::OnClose();
    // The rows belong to the pool, not to the panel, so they are given back here; clearing the
    // list makes sure no row is returned twice.
    for (const auto& row : _items)
        if (row) row->RecycleSelf(false);
    _items.clear();
    if (btnClose) btnClose->onClick.RemoveListener(closeClick_);
    if (Mask) Mask->onClick.RemoveListener(maskClick_);
    if (TlgCommon) TlgCommon->onValueChanged.RemoveListener(commonToggle_);
    if (TlgEpic) TlgEpic->onValueChanged.RemoveListener(epicToggle_);
}
