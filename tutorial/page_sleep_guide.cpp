/*
 * Finds a sleeping car on opening and hands the tap on to it. OnInit picks the car and hooks the
 * button, Update holds camera touch off, and OnClose gives it back. With no sleeping car the tap
 * just closes the page.
 */
#include "tutorial/page_sleep_guide.h"

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "framework/ui_manager.h"
#include "tutorial/guide_world.h"
#include "world/agents/transpot_car.h"

ENG_REGISTER_COMPONENT_AS(Page_SleepGuide, "Page_SleepGuide")

void Page_SleepGuide::ClearUIComponents() {
    car = {};
    mPrivateData.reset();
}

void Page_SleepGuide::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_SleepGuideData>(data);
    for (TranspotCar* c : engine().FindObjectsOfType<TranspotCar>(false))
        if (c->IsSleep) {
            car = eng::Handle<TranspotCar>(c);
            break;
        }
    eng::Handle<Page_SleepGuide> self(this);
    if (auto tap = FindWidget<eng::Button>(gameObject(), "Mask"))
        tap->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

void Page_SleepGuide::Update() {
    // Repeated every frame, so camera touch switched on elsewhere doesn't last while the page is
    // open.
    guide_world::CameraTouch(false);
}

void Page_SleepGuide::OnClose() {
    UIBase::OnClose();
    guide_world::CameraTouch(true);
}

void Page_SleepGuide::OnClick() {
    // Copied before the close, because ClearUIComponents empties car.
    eng::Handle<TranspotCar> sleeping = car;
    UIManager::Instance().CloseUI(this);
    if (sleeping) sleeping->OnClickMouseDown();
}
