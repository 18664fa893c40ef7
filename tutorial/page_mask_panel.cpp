/*
 * Cuts a square opening into a dark mask over a world object and keeps a separate tip on the same
 * object. The Show methods store the target and the switches; Update reads the switches every
 * frame and places the hole and the tip again, so both keep up when the target or the view moves.
 * They share one Target, so a new target given to either moves both. OnInit looks up the widgets,
 * and a widget it doesn't find is skipped later on.
 */
#include "tutorial/page_mask_panel.h"

#include <algorithm>

#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "tutorial/guide_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_MaskPanel, "Page_MaskPanel")

namespace {
eng::Routine HideAfter(eng::Handle<Page_MaskPanel> panel, float seconds) {
    co_await eng::WaitForSeconds(seconds);
    if (!panel) co_return;
    // ShowMaskAndDong leaves DongIsOn alone, so it is cleared here; otherwise Update would go on
    // placing the hidden hole.
    panel->DongIsOn = false;
    panel->ShowMaskAndDong(false, nullptr);
}
}  // namespace

void Page_MaskPanel::ClearUIComponents() {
    SpeedUpButton = ClickCarTip = BlackMask = Target = {};
    Dong = {};
    mPrivateData.reset();
}

void Page_MaskPanel::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_MaskPanelData>(data);
    eng::GameObject* root = gameObject();
    SpeedUpButton = eng::Handle<eng::GameObject>(root->FindDeep("SpeedUpButton"));
    ClickCarTip = eng::Handle<eng::GameObject>(root->FindDeep("ClickCarTip"));
    BlackMask = eng::Handle<eng::GameObject>(root->FindDeep("BlackMask"));
    Dong = FindWidget<eng::RectTransform>(root, "Dong");
    // Mask, hole and tip start hidden; the Show methods bring them up.
    SetMaskShown(false);
    if (ClickCarTip) ClickCarTip->SetActive(false);
}

void Page_MaskPanel::Update() {
    if (DongIsOn) FocusAlong();
    if (CarTipIsOn) CarTipFocusAlong();
    if (SpeedUpButton) {
        const GuideManager& guide = GuideManager::Instance();
        SpeedUpButton->SetActive(UIManager::Instance().GetAllTopUICount() == 0 && guide.CanShowSpeedBtn &&
                                 guide.NeedDong);
    }
}

// Takes the target from world to screen to canvas to panel space. On false, local holds no usable
// point, and the callers leave the hole or tip where it was.
bool Page_MaskPanel::TargetPoint(eng::Vec2& local) const {
    if (!Target) return false;
    const eng::Vec2 screen = Util::Instance().WorldPointToScreenPoint(Target->position());
    auto* self = gameObject()->GetComponent<eng::RectTransform>();
    if (!self) return false;
    const eng::Vec2 canvas = engine().Module<eng::UiModule>().ScreenToCanvas(screen);
    return self->CanvasToLocal(canvas, local);
}

void Page_MaskPanel::FocusAlong() {
    eng::Vec2 local;
    if (!TargetPoint(local)) return;
    // This target gets its hole off its own origin: a local point of (100, 50) becomes (60, 350).
    if (Target->name() == "An_Fryer1") local += eng::Vec2{-40, 300};
    PlaceHole(local);
}

void Page_MaskPanel::CarTipFocusAlong() {
    eng::Vec2 local;
    if (!ClickCarTip || !TargetPoint(local)) return;
    if (Target->name() == "Mod_JK_jianzhu01") local.y += 120;
    if (auto* rect = ClickCarTip->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(local);
}

// Left and Right take the full height, Top and Bottom just the gap between them, so the strips
// never overlap. Clamping keeps the edges on the panel: with w = 500 and p.x = 450, left is 320
// and right stops at 500, so the Right strip has no width. At p.x = 700 both are 500 and Left
// covers the whole panel.
void Page_MaskPanel::PlaceHole(eng::Vec2 p) {
    hole_ = p;
    if (Dong) Dong->SetAnchoredPosition(p);
    auto* self = gameObject()->GetComponent<eng::RectTransform>();
    if (!BlackMask || !self) return;
    const eng::Vec2 size = self->size();
    const float w = size.x / 2, h = size.y / 2, s = kHoleSize / 2;
    const float left = std::clamp(p.x - s, -w, w), right = std::clamp(p.x + s, -w, w);
    const float bottom = std::clamp(p.y - s, -h, h), top = std::clamp(p.y + s, -h, h);
    struct Strip {
        const char* name;
        float x0, y0, x1, y1;
    };
    const Strip strips[] = {{"Left", -w, -h, left, h},
                            {"Right", right, -h, w, h},
                            {"Top", left, top, right, h},
                            {"Bottom", left, -h, right, bottom}};
    for (const Strip& st : strips) {
        eng::GameObject* o = BlackMask->FindDeep(st.name);
        auto* rect = o ? o->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect) continue;
        // The strip edges are measured from the panel's centre, so the anchors have to sit there
        // too.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({std::max(0.0f, st.x1 - st.x0), std::max(0.0f, st.y1 - st.y0)});
        rect->SetAnchoredPosition({(st.x0 + st.x1) / 2, (st.y0 + st.y1) / 2});
    }
}

void Page_MaskPanel::SetMaskShown(bool on) {
    if (BlackMask) BlackMask->SetActive(on);
    if (Dong) Dong->gameObject()->SetActive(on);
}

bool Page_MaskPanel::maskShown() const {
    return BlackMask && BlackMask->activeSelf();
}

void Page_MaskPanel::ShowFocus() {
    if (Dong) Dong->gameObject()->SetActive(true);
}

// Places the hole once and doesn't start the following. When on, a null target replaces the old
// one, and the hole keeps its last place.
void Page_MaskPanel::ShowMaskAndDong(bool on, eng::GameObject* target) {
    SetMaskShown(on);
    if (!on) return;
    Target = eng::Handle<eng::GameObject>(target);
    FocusAlong();
}

// Unlike ShowMaskAndDong, a null target here keeps the one already set.
void Page_MaskPanel::ShowDongTip(bool on, eng::GameObject* target) {
    DongIsOn = on;
    if (target) Target = eng::Handle<eng::GameObject>(target);
    SetMaskShown(on);
    if (on) FocusAlong();
}

void Page_MaskPanel::ShowCarTip(bool on, eng::GameObject* target) {
    CarTipIsOn = on;
    if (target) Target = eng::Handle<eng::GameObject>(target);
    if (ClickCarTip) ClickCarTip->SetActive(on);
    if (on) CarTipFocusAlong();
}

void Page_MaskPanel::ShowBlackMaskAndDong(bool on, eng::GameObject* target, float seconds) {
    DongIsOn = on;
    if (target) Target = eng::Handle<eng::GameObject>(target);
    if (!on) SetMaskShown(false);
    // With 0 no timer starts, and the state holds until another call changes it.
    if (seconds != 0) StartRoutine(HideAfter(eng::Handle<Page_MaskPanel>(this), seconds));
}

void Page_MaskPanel::DoEvent(int eventID, const EventParams& param) {
    if (eventID != int(EventID::BoolShowMaskAndDong)) return;
    if (const auto* args = EventArgs<EventID::BoolShowMaskAndDong>(param))
        ShowMaskAndDong(args->show, args->target.Get());
}
