// The head-up display over the factory, open from launch to exit: the money, diamond and research-point
// counters, the offer buttons with their countdown and boost rings, the double-income timer, the free chest,
// the system buttons, and the reveal animations the tutorial calls. It is the only receiver of
// AddDiaOrMonVfx: a reward is put in the wallet at once, then eight pooled icons fly to the counter and the
// counter's text catches up when the last one arrives (the completion sends RefreshDataUI).
//
// Every button opens a panel by class name. A button whose panel is not built in this game (no registered
// class or no template, UIManager::IsPanelBuilt) stays hidden, whatever its reveal rules say; it appears by
// itself once the panel ships. Panels that take opening data get it from a maker registered per class
// (SetPanelDataMaker); without one they open with their default record.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/particle_effect.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

class PoolObj;
struct AlbumData;

struct Page_DataUiData : UIDataBase {};

// What the display knows when it opens a panel; a panel's data maker takes what its record needs.
struct HudPanelArgs {
    // Offer pages: the close action that slides the button away, the button and where it slides to.
    std::function<void(eng::GameObject*, float)> action;
    eng::GameObject* Obj = nullptr;
    float PosX = 0;
    bool IsOnline = false;  // the reward panel: online rewards rather than daily ones
    float Posy = 0;         // the shop: where its content starts scrolled
    int ChestLv = 0;        // the chest panel: the level opened
    // The new-chips page: the album entry shown and what runs when it closes.
    AlbumData* albumData = nullptr;
    std::function<void()> OnClose;
};

class Page_DataUi : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_DataUi";
    static constexpr int kIconCount = 8;
    // Offer buttons: where their content slides to when shown, and the seconds of their countdown rings.
    static constexpr float kOfferShownX = 265;
    static constexpr float kBoostRingSeconds = 20;
    static constexpr float kOfferRingSeconds = 30;
    static constexpr int kFreeChestSeconds = 300;
    static constexpr int kFreeChestsPerDay = 3;
    static constexpr const char* kFreeChestKey = "FreeChest";
    static constexpr const char* kFirstOrderCompleteKey = "FirstOrderComplete";

    // The panel each button opens, by button name; a button without a built panel stays hidden.
    static const char* PanelOf(std::string_view button);
    using PanelDataMaker = std::function<std::shared_ptr<UIDataBase>(const HudPanelArgs&)>;
    static void SetPanelDataMaker(const std::string& panelClass, PanelDataMaker maker);
    // The maker of an offer page's record T, which carries `action`, `Obj` and `PosX`.
    template <class T>
    static PanelDataMaker OfferPageData() {
        return [](const HudPanelArgs& args) -> std::shared_ptr<UIDataBase> {
            auto data = std::make_shared<T>();
            data->action = args.action;
            data->Obj = eng::Handle<eng::GameObject>(args.Obj);
            data->PosX = args.PosX;
            return data;
        };
    }
    // Whether a panel can open (default: UIManager::IsPanelBuilt). Tests and pictures may replace it.
    using PanelCheck = std::function<bool(const std::string&)>;
    static void SetPanelCheck(PanelCheck check);
    static bool PanelReady(const std::string& panelClass);

    // Template settings: eases of the money burst, flight and jitter.
    eng::Ease EaseZhaKai = eng::Ease::OutQuad;
    eng::Ease EaseFeiXing = eng::Ease::InQuad;
    eng::Ease EaseLuanFei = eng::Ease::OutQuad;

    void Deserialize(const nlohmann::json& fields) override;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;
    void DoEvent(int eventID, const EventParams& param) override;

    void Update() override;

    void UpdateUIInfo();

    // --- offer buttons
    void ShowGuangGaoButton(eng::GameObject* button, float x);
    void HideGuangGaoButton(eng::GameObject* button, float x);
    void UpateAdsTruckButtonShow();
    void UpdateAdsForkButtonShow();
    void UpdateAdsFreeCashButtonShow();
    void UpdateAdsDiamondButtonShow();
    void KillTruckButtonTweener();
    void KillForkButtonTweener();
    void OnClickAdTruck();
    void OnClickAdForklift();
    void OnClickAdFreeCash();
    void OnClickAdDiamond();
    void OnClickDoubleIcome();

    // --- system buttons
    void OnClickSetup();
    void OnPiggyBankClick();
    void OnResearchClick();
    void OnDailyClick();
    void OnOnlineClick();
    void OnTaskActivityClick();
    void OnOrderClick();
    void OnAlbumClick();
    void OnStaffClick();
    void OnShopClick();
    void OnChestClick();
    void OnSleepClick();

    // --- tutorial reveals; each completion runs once its animation ends
    void ShowStaffSystem(std::function<void()> completion);
    void ShowOrderSystem(std::function<void()> completion);
    void ShowAlbumSystem(std::function<void()> completion);
    void ShowTaskActivitySystem(std::function<void()> completion);
    void HSHSH() { ShowTaskActivitySystem(nullptr); }
    void ShowDoubleButton();
    void EnableWarning(bool enable);

    // --- free chest
    // Called by the shop when a common chest is opened: a new countdown unless one runs.
    void ResetFreeChest();
    int chestCD = kFreeChestSeconds;
    int freeChestTimes = 0;
    // The free-chest routine's handle is held: a countdown runs, or today's chests are used up.
    bool chestHandleSet() const { return chestHeld_; }
    bool inAlbumAnim = false;
    // The fly-in of a reward of that CurrencyType kind that the wallet already holds; any other kind is
    // ignored.
    void ShowDiamondOrMoney(int kind, double amount);

    Page_DataUiData& mData() { return EnsureData(mPrivateData); }

    eng::Text* moneyText() const { return Text_MoneyNum.Get(); }
    eng::Text* diamondText() const { return Text_DiamondNum.Get(); }
    eng::Text* pointText() const { return Text_PointNum.Get(); }
    eng::Image* moneyImage() const { return Image_Money.Get(); }
    eng::Image* diamondImage() const { return Image_Diamond.Get(); }
    eng::Image* pointImage() const { return Image_RPoint.Get(); }
    // Fly-ins still under way (each keeps its own icon list).
    int flyingRewards() const { return flyingRewards_; }

    // Seeds the fly-in offsets (tests).
    void SeedRandom(unsigned seed) { rng_.seed(seed); }

  private:
    using IconList = std::shared_ptr<std::vector<eng::Handle<PoolObj>>>;

    // Fly-in of diamonds and research points: icons burst one after another 0.03 s apart, then fly to the
    // target; all on real time.
    void ShowDiamondOrMoney(const std::string& templateName, int count, eng::Image* target,
                            std::function<void()> completion);
    eng::Routine Ani(IconList icons, eng::Handle<eng::Image> target, std::function<void()> completion);
    // Money: every icon bursts at once, flies at a constant speed, jitters and shrinks at the counter.
    void ShowAddMoney(int count, eng::Image* target, std::function<void()> completion);
    void MoneyAni(IconList icons, eng::Handle<eng::Image> target, std::function<void()> completion);

    PoolObj* TakeIcon(const std::string& poolName, eng::GameObject* parent, eng::Image* target,
                      const IconList& list);
    void ArriveIcon(const eng::Handle<PoolObj>& icon, const IconList& list,
                    const std::function<void()>& lastArrived);
    int Rand(int minInclusive, int maxExclusive);
    void RefreshStaffTips();
    void RefreshAlbumTips();
    void RefreshSleepButton();
    void BindButtons();
    // Shows the object when `shown` and, for a button, its panel can open.
    void ShowButton(const eng::Handle<eng::GameObject>& button, bool shown);
    // Opens the panel by class on the pop-up level with its maker's data; nullptr when it cannot open.
    UIBase* OpenPanel(const std::string& panelClass, const HudPanelArgs& args = {});
    void OpenOfferPage(const char* panelClass, const eng::Handle<eng::GameObject>& button, float x);
    void RestartBoostRing(bool truck);
    void RestartOfferRing(bool freeCash);
    void UpdateOrderMarkers();
    static void ShowSeconds(eng::Text* text, int seconds, int& shown);
    void UpdateAlbumMarker();
    void ShowAlbumMoneyTips();
    eng::Routine FreeChest();
    std::string FreeChestKey() const;

    eng::Handle<eng::GameObject> Button_Truck, Button_Forklift, Button_FreeCash, Button_Diamond;
    eng::Handle<eng::Image> Image_TruckBtnProgressFn, Image_ForkBtnProgressFn, Image_FreeCashBtnProgressFn,
        Image_DiamondBtnProgressFn;
    eng::Handle<eng::GameObject> Image_TruckRemainTimeProgressbg, Image_ForkRemainTimeProgressbg;
    eng::Handle<eng::Image> Image_TruckRemainTimeProgressFn, Image_ForkRemainTimeProgressFn;
    eng::Handle<eng::GameObject> Button_DoubleIcome;
    eng::Handle<eng::Text> Text_RemainTime;
    eng::Handle<eng::GameObject> btnFreeChest, btnRewardBoxOpen;
    eng::Handle<eng::Text> txtFreeChestCd;
    eng::Handle<eng::GameObject> Button_SetUp, btnPiggyBank, PiggyBankTips, btnResearch, btnDaily, DailyTips,
        btnOnline, OnlinrTips, btnShop, OrderTips, OrderGuide, AlbumFullTips, AlbumVFX, ImageTemp,
        TaskActivityTips, TaskActivityTemp, Warning;
    eng::Handle<eng::Text> txtPiggyBankCd, txtTaskActivityCd;
    int piggyBankCdShown_ = -1, taskActivityCdShown_ = -1;  // the seconds those two show
    eng::Handle<eng::Image> OrderProgress, GuideMask;
    eng::Tween Tweener_TruckButton, Tweener_ForkliftButton, Tweener_FreeCashButton, Tweener_DiamondButton;
    eng::RoutineHandle chestRoutine;
    bool chestHeld_ = false;
    bool firstOrderPointed_ = false;

    eng::Handle<eng::Image> Image_Money, Image_Diamond, Image_RPoint;
    eng::Handle<eng::Text> Text_MoneyNum, Text_DiamondNum, Text_PointNum;
    eng::Handle<eng::GameObject> StaffTips;
    eng::Handle<eng::ParticleEffect> RVFX;
    eng::Handle<eng::GameObject> btnAlbum, btnStaff, btnOrder, btnTaskActivity, HideInGuide, btnSleep,
        AlbumTips;
    std::shared_ptr<Page_DataUiData> mPrivateData;
    std::mt19937 rng_{std::random_device{}()};
    int flyingRewards_ = 0;
};
