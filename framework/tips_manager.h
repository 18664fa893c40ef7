// The toast: a short localised text in the middle of the screen that pops in, stands, then rises 100 units
// while it fades out (all on game time). One toast widget is reused; a new toast restarts the animation.
// Placed in the scene on the interface, or - when nothing placed it - it builds its own widget on the top
// canvas level.
//
// JSON: { "type": "TipsManager", "transBg": "Bg", "txtMsg": "Txt_Msg" }   (names below the object; the canvas
// group is the object's own)
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

class TipsManager : public eng::Component, public MonoSingleton<TipsManager> {
  public:
    static constexpr const char* kObjectName = "TipsManager";

    static constexpr float kPopTime = 0.25f;
    static constexpr float kStandTime = 0.75f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kRise = 100;

    void Deserialize(const nlohmann::json& fields) override;
    // Binds (or builds) the widget and hides it.
    void OnSingletonInit() override;

    // Shows the key's text in the current language; a text that is no key shows as itself.
    void ShowTips(const std::string& key);

    // Every text shown, oldest first (the developer console and tests read it).
    const std::vector<std::string>& shownTips() const { return shown_; }
    eng::GameObject* transBg() const { return _transBg.Get(); }
    eng::Text* txtMsg() const { return _txtMsg.Get(); }
    eng::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

  private:
    void BuildWidget();

    eng::Handle<eng::GameObject> _transBg;
    eng::Handle<eng::Text> _txtMsg;
    eng::Handle<eng::CanvasGroup> _canvasGroup;
    std::string bgName_, textName_;
    std::vector<std::string> shown_;
};
