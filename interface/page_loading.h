// The start-up page: a bar that fills for three seconds of game time while music and sounds are silent.
// Nothing loads meanwhile; its close finishes the launch (offer schedule, offline income, music, tutorial
// check, sounds, album check), in a fixed order that the launch depends on.
#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

struct Page_LoadingData : UIDataBase {};

class Page_Loading : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Loading";

    float time = 3;
    float targetVaule = 100;
    float currentVaule = 0;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    Page_LoadingData& mData() { return EnsureData(mPrivateData); }
    eng::Image* progressFill() const { return Image_ProgressFn.Get(); }
    eng::Text* progressText() const { return Text_Progress.Get(); }

  protected:
    void Update() override;

  private:
    void DataIncrement();

    eng::Handle<eng::Image> Image_ProgressFn;
    eng::Handle<eng::Text> Text_Progress;
    std::shared_ptr<Page_LoadingData> mPrivateData;
};
