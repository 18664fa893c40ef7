/*
 * Types one dialogue line and reports its dismissal. OnInit finds the widgets and wires the
 * buttons, ShowDialoge restarts the typing clock, and Update shows a growing prefix until
 * FinishTyping puts up the whole line and sets Index to 1. Index decides what a tap on the mask
 * does: 0 finishes the line, 1 sends the dismissal step. Typed and CharCount share Walk, so
 * cutting and counting agree on what a character is.
 */
#include "tutorial/page_guide.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/event_manager.h"
#include "framework/util_anim.h"
#include "tutorial/guide_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Guide, "Page_Guide")

namespace {
// Bytes of the UTF-8 character starting at `c`.
size_t CharBytes(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte or other invalid lead byte counts as one character, so Walk still
    // advances.
    return 1;
}

// Walks the line: tags are copied whole, characters counted until `limit`.
std::string Walk(const std::string& line, size_t limit, size_t* counted) {
    // With limit 1, a bold tag pair around two characters yields the opening tag, the first
    // character and the closing tag, so a partly typed line keeps its tags balanced.
    std::string out;
    size_t n = 0;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '<') {
            const size_t close = line.find('>', i);
            // A '<' with no '>' after it falls through and is typed as an ordinary character.
            if (close != std::string::npos) {
                out.append(line, i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        if (n >= limit) {
            // Skip characters past the limit but keep the closing tags that follow them.
            i += CharBytes(static_cast<unsigned char>(line[i]));
            continue;
        }
        // A multi-byte character cut off by the end of the line is reduced to the bytes that are
        // left.
        const size_t len = std::min(CharBytes(static_cast<unsigned char>(line[i])), line.size() - i);
        out.append(line, i, len);
        i += len;
        ++n;
    }
    if (counted) *counted = n;
    return out;
}
}  // namespace

std::string Page_Guide::Typed(const std::string& line, size_t count) {
    return Walk(line, count, nullptr);
}

size_t Page_Guide::CharCount(const std::string& line) {
    size_t n = 0;
    Walk(line, SIZE_MAX, &n);
    return n;
}

void Page_Guide::ClearUIComponents() {
    Down = {};
    Text_NpcDialoge = {};
    Button_Skip = {};
    mPrivateData.reset();
}

void Page_Guide::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_GuideData>(data);
    Index = 0;
    eng::GameObject* root = gameObject();
    Down = FindWidget<eng::RectTransform>(root, "Down");
    Text_NpcDialoge = FindWidget<eng::Text>(root, "Text_NpcDialoge");
    Button_Skip = FindWidget<eng::Button>(root, "Button_Skip");
    eng::Handle<Page_Guide> self(this);
    if (auto tap = FindWidget<eng::Button>(root, "Mask"))
        tap->onClick.AddListener([self] {
            if (self) self->ShowAllText();
        });
    if (Button_Skip)
        Button_Skip->onClick.AddListener([self] {
            if (self) self->Skip();
        });
    if (Down) Down->gameObject()->SetActive(false);
}

void Page_Guide::OnClose() {
    UIBase::OnClose();
    // Stops Update from typing on and from running the callback after the page has closed.
    typing_ = false;
}

void Page_Guide::ShowDialoge(const std::string& line, const std::string&, std::function<void()> callback) {
    Dialoge = line;
    callback_ = std::move(callback);
    if (Down) {
        Down->gameObject()->SetActive(true);
        UtilAnim::DoRectMoveUp(Down.Get());
    }
    shown_ = 0;
    typing_ = true;
    if (Text_NpcDialoge) Text_NpcDialoge->SetText("");
}

void Page_Guide::Update() {
    if (!typing_) return;
    shown_ += engine().time().unscaledDeltaTime() * kCharsPerSecond;
    // At 30 characters a second, a 45-character line shows 15 characters after 0.5 seconds and is
    // whole after 1.5.
    const size_t total = CharCount(Dialoge);
    if (shown_ >= double(total)) {
        FinishTyping();
        // Reached only when the line types out by itself; a tap that finishes it clears typing_
        // and this callback is not run.
        if (callback_) callback_();
        return;
    }
    if (Text_NpcDialoge) Text_NpcDialoge->SetText(Typed(Dialoge, size_t(shown_)));
}

void Page_Guide::FinishTyping() {
    typing_ = false;
    if (Text_NpcDialoge) Text_NpcDialoge->SetText(Dialoge);
    Index = 1;
}

void Page_Guide::ShowAllText() {
    eng::Log::Info("点击了交流");
    if (Index == 1) {
        EventManager::Instance().Send<EventID::FinishOneGuide>({GuideStep::DialogueDismissed});
    } else if (Index == 0) {
        FinishTyping();
    }
}

void Page_Guide::Skip() {
    EventManager::Instance().Send<EventID::FinishOneGuide>({GuideStep::DialogueDismissed});
}
