/*
 * Shows one research record and turns clicks into purchases. Init stores the record and sets what
 * stays fixed (icon, name, currency icons), then RefreshUI draws what changes with level and
 * wallet. RefreshUI runs again on the two refresh events, so the buttons follow the wallet.
 * Purchases go through ResearchUpgrade, and its result decides whether the description is redrawn
 * or a prompt opens. With no record set, the redraws and both purchase handlers do nothing.
 */
#include "economy/ui_research_item.h"

#include <charconv>

#include "economy/research_data.h"
#include "economy/research_upgrade.h"
#include "economy/ui_research.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "offers/ads_type.h"
#include "offers/page_ad_diamond.h"
#include "offers/sdk_manager.h"

ENG_REGISTER_COMPONENT_AS(UIResearchItem, "UIResearchItem")

namespace {

// A float as its shortest text ("7.5", "50000", "0.6").
std::string FloatText(float value) {
    // The shortest form of a float, sign and exponent included, is about 15 characters, so 32
    // bytes are enough; "0" is the fallback should the conversion still report an error.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Collects every descendant with this name, depth first and without the root itself. The search
// goes on below a match, so nested objects of the same name are found too.
void FindAll(eng::GameObject* root, const std::string& name, std::vector<eng::GameObject*>& out) {
    for (const auto& child : root->children()) {
        if (child->name() == name) out.push_back(child.get());
        FindAll(child.get(), name, out);
    }
}

}  // namespace

std::string UIResearchItem::DesText(const ResearchData& data) {
    std::string text = UtilExtension::AsLocalization(data.Des);
    // Only the first "**" is replaced, and a text without one is returned as translated. A bonus
    // of 7.5 is inserted as "<color=green>7.5</color>".
    const size_t at = text.find("**");
    if (at != std::string::npos)
        text.replace(at, 2, "<color=green>" + FloatText(data.CurBuffValue()) + "</color>");
    return text;
}

void UIResearchItem::BindWidgets() {
    // OnCreate and Init both call this. Without the guard a second pass would add each click
    // handler again, so one click would run it twice, and would append the price texts and money
    // icons a second time.
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    const auto object = [root](const char* name) {
        return eng::Handle<eng::GameObject>(root->FindDeep(name));
    };
    imgIcon = FindWidget<eng::Image>(root, "imgIcon");
    imgProgress = FindWidget<eng::Image>(root, "imgProgress");
    txtLv = FindWidget<eng::Text>(root, "txtLv");
    txtName = FindWidget<eng::Text>(root, "txtName");
    txtDes = FindWidget<eng::Text>(root, "txtDes");
    objDiamondIcon = object("objDiamondIcon");
    // The buttons are held as objects, not as Button components, because RefreshUI shows and hides
    // them whole.
    btnBuy = object("btnBuy");
    btnLevelMax = object("btnLevelMax");
    btnAds = object("btnAds");
    btnNotEnoughMoney = object("btnNotEnoughMoney");
    btnNotEnoughDiamond = object("btnNotEnoughDiamond");
    std::vector<eng::GameObject*> found;
    // The price and the money icon can occur several times in the row, so all objects of that name
    // are gathered and later updated together.
    FindAll(root, "txtPrice", found);
    for (eng::GameObject* o : found)
        if (auto* text = o->GetComponent<eng::Text>()) txtPrice.emplace_back(text);
    found.clear();
    FindAll(root, "objMoneyIcon", found);
    for (eng::GameObject* o : found) objMoneyIcon.emplace_back(o);

    // The handlers live as long as the row: a pooled row is bound once, when first made.
    const auto bind = [](const eng::Handle<eng::GameObject>& button, std::function<void()> handler) {
        if (eng::Button* b = button ? button->GetComponent<eng::Button>() : nullptr)
            b->onClick.AddListener(std::move(handler));
    };
    bind(btnBuy, [this] { OnBuyClick(); });
    bind(btnAds, [this] { OnAdsClick(); });
    bind(btnNotEnoughMoney, [this] { OnNotEnoughMoneyClick(); });
    bind(btnNotEnoughDiamond, [this] { OnNotEnoughDiamondClick(); });
}

void UIResearchItem::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    BindWidgets();
    Data = nullptr;
    // No real frame count gets this high, so the first click is not mistaken for a repeat.
    boughtFrame_ = UINT64_MAX;
}

void UIResearchItem::Init(ResearchData* data) {
    BindWidgets();
    Data = data;
    if (!data) return;
    if (imgIcon) UtilExtension::SetIcon(imgIcon.Get(), data->IconName);
    if (txtName) txtName->SetText(UtilExtension::AsLocalization(data->Name));
    for (const auto& icon : objMoneyIcon) Show(icon, !data->IsEpic);
    Show(objDiamondIcon, data->IsEpic);
    RefreshUI();
}

void UIResearchItem::RefreshDes() {
    if (Data && txtDes) txtDes->SetText(DesText(*Data));
}

void UIResearchItem::RefreshUI() {
    const ResearchData* data = Data;
    if (!data) return;
    const int level = data->CurLevel();
    const int max = data->MaxLevel();
    if (txtLv) txtLv->SetText("Lv." + std::to_string(level));
    // Also after a level bought elsewhere (the developer panel), not only by this row's buttons.
    RefreshDes();
    // Level 3 of 10 fills the bar to 0.3. A maximum of 0 shows a full bar and avoids dividing by
    // zero.
    if (imgProgress) imgProgress->SetFillAmount(max > 0 ? float(level) / float(max) : 1.0f);
    const bool atMax = data->IsMaxLevel();
    Show(btnLevelMax, atMax);
    // At the maximum the method returns before asking for a price, and the four buying buttons are
    // hidden here because the code below is not reached.
    if (atMax) {
        for (const auto* b : {&btnBuy, &btnAds, &btnNotEnoughMoney, &btnNotEnoughDiamond}) Show(*b, false);
        return;
    }
    const std::string price = UtilExtension::float2String(data->CurPrice());
    for (const auto& text : txtPrice)
        if (text) text->SetText(price);
    const bool covered = ResearchUpgrade::CanAfford(*data);
    if (data->IsEpic) {
        Show(btnBuy, true);
        Show(btnAds, false);
        Show(btnNotEnoughMoney, false);
        // Laid over the buy button in the template, so a short wallet never reaches it.
        Show(btnNotEnoughDiamond, !covered);
        return;
    }
    // The row is pooled and may have shown an epic record before, so the diamond button is
    // switched off explicitly.
    Show(btnNotEnoughDiamond, false);
    Show(btnBuy, covered);
    Show(btnAds, !covered);
    Show(btnNotEnoughMoney, !covered);
    // The offer page counts as shown at every redraw that offers it.
    if (!covered) SDKManager::Instance().OnAdsPageShow(AdsType::JL_Research);
}

// Both events lead to a full redraw; since affordability is worked out there, the row can switch
// between the buy and offer buttons without being filled again.
void UIResearchItem::DoEvent(int eventID, const EventParams& param) {
    PoolObj::DoEvent(eventID, param);
    if (eventID == int(EventID::RefreshResearchUI) || eventID == int(EventID::RefreshDataUI)) RefreshUI();
}

void UIResearchItem::OnBuyClick() {
    ResearchData* data = Data;
    if (!data) return;
    const uint64_t frame = engine().time().frameCount();
    // The frame is stored only after a successful purchase. If the first of two clicks in frame
    // 120 buys, the second stops here; if the first was refused, the second is tried as usual.
    if (frame == boughtFrame_) return;
    switch (ResearchUpgrade::Buy(*data)) {
        case ResearchBuyResult::Bought:
            boughtFrame_ = frame;
            // Only the description is redrawn here; level, bar, price and buttons change when
            // RefreshUI runs.
            RefreshDes();
            break;
        // The wallet may have shrunk since the buttons were last drawn, so a refused purchase
        // opens the same prompt as the matching not-enough button.
        case ResearchBuyResult::NotEnoughMoney:
            OnNotEnoughMoneyClick();
            break;
        case ResearchBuyResult::NotEnoughDiamonds:
            OnNotEnoughDiamondClick();
            break;
        default:
            break;
    }
}

void UIResearchItem::OnAdsClick() {
    ResearchData* data = Data;
    if (!data) return;
    if (ResearchUpgrade::BuyWithOffer(*data) != ResearchBuyResult::Bought) return;
    // The offer counter belongs to the panel, not to the row, so the panel is looked up and the
    // step is skipped when there is none.
    if (auto* panel = UIManager::Instance().GetUI<UIResearch>()) panel->RefreshAdsTimes();
    RefreshDes();
}

void UIResearchItem::OnNotEnoughMoneyClick() {
    GameManager::Instance().ShowNotEnoughMoneyAds();
}

void UIResearchItem::OnNotEnoughDiamondClick() {
    auto data = std::make_shared<Page_Ad_DiamondData>();
    data->NeedCd = true;
    UIManager::Instance().OpenUI<Page_Ad_Diamond>(UILevel::PopUp, data);
}
