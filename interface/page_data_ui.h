// The head-up display over the factory, open from launch to exit: the money, diamond and research-point
// counters and, later, the task strip, offer buttons, timers and system buttons. It is the only receiver of
// AddDiaOrMonVfx: a reward is put in the wallet at once, then eight pooled icons fly to the counter and the
// counter's text catches up when the last one arrives (the completion sends RefreshDataUI).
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
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

class PoolObj;

struct Page_DataUiData : UIDataBase {};

class Page_DataUi : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_DataUi";
    static constexpr int kIconCount = 8;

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

    void UpdateUIInfo();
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
