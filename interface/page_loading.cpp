#include "interface/page_loading.h"

#include <cmath>
#include <string>

#include "economy/album_manager.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/game_entry.h"
#include "framework/ui_manager.h"
#include "offers/ads_manager.h"
#include "tutorial/guide_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Loading, "Page_Loading")

namespace {

bool NoviceGuideClear() {
    return GuideManager::Instance().IsGuideClear(GuideID::新手引导);
}

// The player must have been away this long for the offline income to be offered.
constexpr int kOfflineSeconds = 600;

}  // namespace

void Page_Loading::ClearUIComponents() {
    Image_ProgressFn = {};
    Text_Progress = {};
    mPrivateData.reset();
}

void Page_Loading::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_LoadingData>(data);
    if (eng::GameObject* o = gameObject()->FindDeep("Image_ProgressFn"))
        Image_ProgressFn = o->GetComponent<eng::Image>();
    if (eng::GameObject* o = gameObject()->FindDeep("Text_Progress"))
        Text_Progress = o->GetComponent<eng::Text>();
}

void Page_Loading::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    eng::Handle<Page_Loading> self(this);
    if (eng::Image* bar = Image_ProgressFn.Get()) {
        bar->SetFillAmount(0);
        eng::Handle<eng::Image> handle(bar);
        eng::Tweens(engine())
            .To([handle] { return handle ? handle->fillAmount : 1.0f; },
                [handle](float v) {
                    if (handle) handle->SetFillAmount(v);
                },
                1.0f, time)
            .SetTarget(bar)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self] {
                if (self) UIManager::Instance().CloseUI(self.Get());
            });
    } else {
        // A template without its bar still closes after the same wait.
        eng::Tweens(engine())
            .DelayedCall(time,
                         [self] {
                             if (self) UIManager::Instance().CloseUI(self.Get());
                         })
            .SetTarget(this);
    }
    AudioManager& audio = AudioManager::Instance();
    audio.SetBGMVolume(0);
    audio.SetSoundVolume(0);
}

void Page_Loading::Update() {
    DataIncrement();
}

void Page_Loading::DataIncrement() {
    currentVaule += engine().time().deltaTime() * targetVaule / time;
    if (currentVaule > targetVaule) currentVaule = targetVaule;
    if (eng::Text* text = Text_Progress.Get())
        text->SetText(std::to_string(int(std::lround(currentVaule))) + "%");
}

void Page_Loading::OnClose() {
    UIBase::OnClose();
    AdsManager& ads = AdsManager::Instance();
    if (NoviceGuideClear()) ads.InitAds();
    ads.IsOverLoading = true;
    // The away time is read before the checkpoint is moved to now, so one absence is offered once.
    if (ads.GetSubSeconds() >= kOfflineSeconds && NoviceGuideClear())
        UIManager::Instance().OpenUI("Page_OfflineIncome", UILevel::PopUp);
    AudioManager& audio = AudioManager::Instance();
    audio.SetBGMVolume(0);
    ads.SetBegainLeftTime();
    audio.PlayMusic("YX_bgm", true);
    GuideManager::Instance().CheckGuide();
    audio.SetSoundVolume(1);
    if (AlbumManager* album = GameEntry::Album()) album->Init();
}
