// Driver commands that play like a finger: taps on widgets and world objects, drags, keys, and the list of
// open panels. Taps go through the real input path (pointer down, then up a frame later), so hit tests, the
// interface-over-world rule and tap-versus-drag all apply as for a player.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/driver/driver.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace {

using Args = Driver::Args;

// Press, hold for a frame, release, and let the release be handled.
void TapAt(Driver& d, eng::Vec2 p) {
    // Each tap runs two frames, about 0.033 s of play, which a script that counts time has to
    // include.
    auto& input = d.engine().Module<eng::Input>();
    input.PointerDown(p.x, p.y, 0);
    d.engine().Frame(Driver::kFrameDelta);
    input.PointerUp(p.x, p.y, 0);
    d.engine().Frame(Driver::kFrameDelta);
}

std::string Point(eng::Vec2 p) {
    // The cast drops the fraction, so a tap at 12.9 is reported as 12 although the exact position
    // was used.
    return std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
}

// "Class/Widget" or "Class/a/b": the panel object named after its class, then a descendant by name or path.
eng::GameObject* FindWidget(Driver& d, const std::string& path) {
    auto& ui = d.engine().Module<eng::UiModule>();
    const size_t slash = path.find('/');
    // Without a slash, find returns npos and substr takes the whole path, so a bare panel name
    // gives the panel itself.
    const std::string panelName = path.substr(0, slash);
    eng::GameObject* panel = nullptr;
    // The loops don't stop at the first match: if two active panels share the name, the one met
    // last is used.
    for (const auto& canvas : ui.root()->children())
        for (const auto& child : canvas->children())
            if (child->name() == panelName && child->activeInHierarchy()) panel = child.get();
    if (!panel || slash == std::string::npos) return panel;
    const std::string rest = path.substr(slash + 1);
    // The exact path is tried first. Only a single name is then searched for at any depth, so a
    // path such as "a/b" has to start directly below the panel.
    if (eng::GameObject* hit = panel->Find(rest)) return hit;
    return rest.find('/') == std::string::npos ? panel->FindDeep(rest) : nullptr;
}

// Plain decimal text of a finite number ("nan", "inf" and overflowing exponents are refused).
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    // The limits are those of float: 1e39 would fit a double but is refused here.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A pointer position must be on the screen: a finger cannot touch outside it.
bool OnScreen(Driver& d, float x, float y) {
    const auto& screen = d.engine().Module<eng::Screen>();
    // The far edges are excluded: on a screen 1080 wide, x may be 0 or 1079.5 but not 1080.
    return x >= 0 && y >= 0 && x < float(screen.width()) && y < float(screen.height());
}

std::string ScreenSize(Driver& d) {
    const auto& screen = d.engine().Module<eng::Screen>();
    return std::to_string(screen.width()) + "x" + std::to_string(screen.height());
}

// The lambda runs during static initialisation, and the constant exists only to make that happen.
// No engine exists for it to use yet, so it just stores handlers that receive their driver later.
[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("tap-ui", "tap-ui PANEL/WIDGET", [](Driver& d, const Args& a) -> std::string {
        if (a.size() != 1) return "error: tap-ui PANEL/WIDGET";
        eng::GameObject* widget = FindWidget(d, a[0]);
        if (!widget) return "error: no open widget " + a[0];
        // FindWidget requires only the panel to be active, so a widget inside it can still be
        // hidden and needs its own test.
        if (!widget->activeInHierarchy()) return "error: widget " + a[0] + " is hidden";
        auto* rect = widget->GetComponent<eng::RectTransform>();
        if (!rect) return "error: " + a[0] + " is not an interface widget";
        // Refreshed before the centre is read, so that the tap uses the current layout.
        d.engine().Module<eng::UiModule>().Refresh();
        const eng::Vec2 p = rect->ScreenCenter();
        TapAt(d, p);
        // Means that a tap was made at this point, not that the widget reacted: something lying
        // over it may have taken the tap.
        return "ok " + Point(p);
    });
    Driver::RegisterCommand(
        "tap-world", "tap-world NAME | tap-world X Y", [](Driver& d, const Args& a) -> std::string {
            eng::Vec2 p;
            // Two words are taken as coordinates, so an object name containing a space must be
            // quoted.
            if (a.size() == 2) {
                if (!ParseFloat(a[0], p.x) || !ParseFloat(a[1], p.y)) return "error: tap-world X Y";
                if (!OnScreen(d, p.x, p.y))
                    return "error: " + a[0] + " " + a[1] + " is off the " + ScreenSize(d) + " screen";
            } else if (a.size() == 1) {
                const eng::GameObject* go = d.engine().Find(a[0], false);
                if (!go) return "error: no active object " + a[0];
                const eng::Camera* camera = eng::Camera::main(d.engine());
                if (!camera) return "error: no camera";
                // The object's own position is projected, not the middle of what it draws. A
                // negative z lies behind the camera and is refused below, even if x and y fall on
                // the screen.
                const eng::Vec3 s = camera->WorldToScreenPoint(go->position());
                p = {s.x, s.y};
                const auto& screen = d.engine().Module<eng::Screen>();
                if (s.z < 0 || p.x < 0 || p.y < 0 || p.x >= screen.width() || p.y >= screen.height())
                    return "error: " + a[0] + " is off screen";
            } else {
                return "error: tap-world NAME | tap-world X Y";
            }
            TapAt(d, p);
            return "ok " + Point(p);
        });
    Driver::RegisterCommand("drag", "drag X1 Y1 X2 Y2 [FRAMES]", [](Driver& d, const Args& a) -> std::string {
        // The fifth value is the frame count, which stays 10 when the line gives only four
        // numbers. The size check that follows also keeps the parsing loop inside this array.
        float v[5] = {0, 0, 0, 0, 10};
        if (a.size() != 4 && a.size() != 5) return "error: drag X1 Y1 X2 Y2 [FRAMES]";
        for (size_t i = 0; i < a.size(); ++i)
            if (!ParseFloat(a[i], v[i])) return "error: drag needs numbers";
        if (!OnScreen(d, v[0], v[1]) || !OnScreen(d, v[2], v[3]))
            return "error: drag points must be on the " + ScreenSize(d) + " screen";
        if (v[4] < 1 || v[4] > 600 || v[4] != std::floor(v[4])) return "error: drag FRAMES is a whole 1..600";
        const int frames = int(v[4]);
        auto& input = d.engine().Module<eng::Input>();
        input.PointerDown(v[0], v[1], 0);
        d.engine().Frame(Driver::kFrameDelta);
        for (int i = 1; i <= frames; ++i) {
            // Runs from 1/frames to exactly 1. Dragging x from 100 to 200 in 10 frames moves to
            // 110 first and ends on 200. With the press and the release, the whole drag takes
            // frames + 2 frames.
            const float t = float(i) / float(frames);
            input.PointerMove(v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t, 0);
            d.engine().Frame(Driver::kFrameDelta);
        }
        input.PointerUp(v[2], v[3], 0);
        d.engine().Frame(Driver::kFrameDelta);
        return "ok";
    });
    Driver::RegisterCommand("key", "key NAME", [](Driver& d, const Args& a) -> std::string {
        if (a.size() != 1) return "error: key NAME";
        // The answer is "ok" whether or not anything handled the key.
        d.engine().Module<eng::Input>().Key(a[0]);
        d.engine().Frame(Driver::kFrameDelta);
        d.engine().Frame(Driver::kFrameDelta);
        return "ok";
    });
    Driver::RegisterCommand("panels", "panels", [](Driver& d, const Args&) -> std::string {
        auto& ui = d.engine().Module<eng::UiModule>();
        nlohmann::json out = nlohmann::json::object();
        for (eng::CanvasLevel level : {eng::CanvasLevel::Background, eng::CanvasLevel::Common,
                                       eng::CanvasLevel::PopUp, eng::CanvasLevel::Top}) {
            nlohmann::json names = nlohmann::json::array();
            // A closed panel can stay in the tree until it is destroyed, so those pending
            // destruction are left out. activeSelf looks at the panel's own switch and ignores
            // whether its canvas is active.
            for (const auto& child : ui.CanvasFor(level)->gameObject()->children())
                if (child->activeSelf() && !child->IsPendingDestroy()) names.push_back(child->name());
            out[eng::CanvasLevelName(level)] = names;
        }
        return out.dump();
    });
    return true;
}();

}  // namespace
