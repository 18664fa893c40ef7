// The dialogue page: one line typed into the box at 30 characters a second on unscaled time (so it types
// while game time is stopped). A tap while it types shows the whole line; a tap on a whole line, or the skip
// button, reports step 999 to the guide.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "framework/ui_base.h"

namespace eng {
class RectTransform;
class Text;
class Button;
}  // namespace eng

struct Page_GuideData : UIDataBase {};

class Page_Guide : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Guide";
    static constexpr float kCharsPerSecond = 30;

    int Index = 0;
    std::string Dialoge;
    eng::Handle<eng::RectTransform> Down;
    eng::Handle<eng::Text> Text_NpcDialoge;
    eng::Handle<eng::Button> Button_Skip;

    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    void ShowDialoge(const std::string& line, const std::string& icon = "",
                     std::function<void()> callback = nullptr);
    void ShowAllText();
    void Skip();
    bool typing() const { return typing_; }

    // The first `count` characters of a line, rich-text tags kept whole and not counted.
    static std::string Typed(const std::string& line, size_t count);
    static size_t CharCount(const std::string& line);

  protected:
    void Update() override;

  private:
    void FinishTyping();
    bool typing_ = false;
    double shown_ = 0;
    std::function<void()> callback_;
    std::shared_ptr<Page_GuideData> mPrivateData;
};
