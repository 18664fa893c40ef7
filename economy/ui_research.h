// The research panel: two tabs of research rows, common research bought with money and epic research with
// diamonds, the count of today's research offers, and the research-point packs (PointUIItem tiles of the
// template). It pops in over a fading mask; the rows scroll once the pop-in is over. A common row whose
// equipment is not built yet (NeedCheck) is left out until the panel is opened after it is built.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/ui_base.h"

struct ResearchData;
class UIResearchItem;

struct UIResearchData : UIDataBase {};

class UIResearch : public UIBase {
  public:
    static constexpr const char* kClassName = "UIResearch";
    static constexpr const char* Name = "UIResearch";

    std::vector<ResearchData*> _commonDatas;
    std::vector<ResearchData*> _epicDatas;
    std::vector<eng::Handle<UIResearchItem>> _items;
    // The template's widgets.
    eng::Handle<eng::Button> Mask, btnClose;
    eng::Handle<eng::GameObject> Bg;
    eng::Handle<eng::Toggle> TlgCommon, TlgEpic;
    eng::Handle<eng::ScrollRect> View;
    eng::Handle<eng::RectTransform> Content;
    eng::Handle<eng::Text> txtAdsTimes;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override { UIBase::OnOpen(data); }
    void OnClose() override;

    void OnCommonClick(bool isOn);
    void OnEpicClick(bool isOn);
    // "n/Max" of today's research offers.
    void RefreshAdsTimes();
    void OnCloseClick();

    // The record's row is listed on the common tab now (its equipment is built, or it needs none).
    static bool IsShownOnCommonTab(const ResearchData& data);

    UIResearchData& mData() { return EnsureData(mPrivateData); }

  private:
    void Fill(const std::vector<ResearchData*>& records, bool common);
    void ColourTabs(bool commonSelected);

    std::shared_ptr<UIResearchData> mPrivateData;
    int closeClick_ = 0, maskClick_ = 0, commonToggle_ = 0, epicToggle_ = 0;
};
