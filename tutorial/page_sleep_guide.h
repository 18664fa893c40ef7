// The sleeping-car tip (pop-up level): while it is open the camera stays put; its tap closes it and wakes the
// first sleeping transport car, which reports step 103 to the guide.
#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "framework/ui_base.h"

class TranspotCar;

struct Page_SleepGuideData : UIDataBase {};

class Page_SleepGuide : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_SleepGuide";

    eng::Handle<TranspotCar> car;

    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;
    void OnClick();

  protected:
    void Update() override;

  private:
    std::shared_ptr<Page_SleepGuideData> mPrivateData;
};
