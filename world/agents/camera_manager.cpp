/*
 * Glides the world camera to targets and back, locking the player's touch while it travels. The
 * public glides only work out a target and a few flags; Glide stores the starting view under a new
 * key, kills running tweens and starts a move, with a zoom of equal length if asked. Back4Building
 * looks the key up, returns to that view and erases it on arrival. Between glides, Update passes
 * gestures to the touch controller, and LateUpdate pins the camera to a followed target.
 * OnSingletonInit has to come first, because it fills the camera and touch handles the rest relies
 * on.
 */
#include "world/agents/camera_manager.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/camera_touch.h"
#include "framework/game_entry.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(CameraManager, "CameraManager")

namespace {

// A random (version 4) guid as text: the key of a remembered view.
std::string NewGuid() {
    // Static, so the generator is seeded once on first use and later calls continue the same
    // sequence.
    static std::mt19937_64 rng{std::random_device{}()};
    // Clears the top digit of the third group and sets it to 4, the version mark: low bits 0xABCD
    // become 0x4BCD.
    const uint64_t hi = (rng() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Forces the two top bits to 10, the variant mark, so the fourth group starts with 8, 9, a or
    // b: 0xF123 becomes 0xB123.
    const uint64_t lo = (rng() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32),
                  unsigned((hi >> 16) & 0xFFFF), unsigned(hi & 0xFFFF), unsigned(lo >> 48),
                  static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

// Move and zoom end together: the zoom takes as long as the speed-based move over the same distance.
float GlideSeconds(float distance, float speed) {
    // 300 units at speed 150 take 2 s. A speed of zero or less gives 0 instead of a division by
    // zero.
    return speed > 0 ? distance / speed : 0;
}

}  // namespace

void CameraManager::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "_moveSpeed", _moveSpeed);
    eng::ReadField(fields, "_size", _size);
    eng::ReadField(fields, "Offset", Offset);
    eng::ReadField(fields, "QiePianJi_Offset", QiePianJi_Offset);
    eng::ReadField(fields, "YouZhaTai_Offset", YouZhaTai_Offset);
    eng::ReadField(fields, "MeiQiGuan_Offset", MeiQiGuan_Offset);
    eng::ReadField(fields, "DaBaoJi_Offset", DaBaoJi_Offset);
    eng::ReadField(fields, "ChuanSongdai_Offset", ChuanSongdai_Offset);
    eng::ReadField(fields, "NoSizeOffset", NoSizeOffset);
    eng::ReadField(fields, "CarOffset", CarOffset);
    eng::ReadField(fields, "objLight", lightPath_);
}

void CameraManager::OnAwake() {
    // Set up as soon as the camera is in the scene: panels lock touch through the framework's switch, which
    // must already be ours when the first panel opens.
    Instance();
}

void CameraManager::OnSingletonInit() {
    // A second pass would drop the remembered views and could save the empty mask that
    // SetCullingMask(true) puts on the camera, leaving nothing to restore.
    if (initialised_) return;
    initialised_ = true;
    _camera = gameObject()->GetComponent<eng::Camera>();
    _cameraTouch = gameObject()->GetComponent<eng::TouchCameraController>();
    _cameraPos.clear();
    _cameraFOV.clear();
    if (eng::Camera* cam = _camera.Get()) _cullingMask = cam->cullingMask;
    if (!objLight && !lightPath_.empty()) objLight = ResolveSceneRef(*gameObject(), lightPath_);

    // The bound functions hold a handle, since they may be called after this object is gone. Then
    // reading answers true and switching does nothing.
    eng::Handle<CameraManager> self(this);
    engine().Module<CameraTouch>().Bind(
        [self] {
            CameraManager* m = self.Get();
            return m ? m->IsEnableCameraTouch() : true;
        },
        [self](bool on) {
            if (CameraManager* m = self.Get()) m->EnableCameraTouch(on);
        });
}

void CameraManager::OnDestroyed() {
    // Give the switch back to the plain flag, keeping its state.
    if (!initialised_) return;
    if (auto* touch = engine().FindModule<CameraTouch>()) {
        // Read while the switch is still ours and written back only after unbinding, so that
        // SetEnabled reaches the module itself and not the lambda bound in OnSingletonInit.
        const bool on = IsEnableCameraTouch();
        touch->Bind(nullptr, nullptr);
        touch->SetEnabled(on);
    }
}

void CameraManager::EnableCameraTouch(bool on) {
    if (eng::TouchCameraController* touch = _cameraTouch.Get()) touch->SetEnabled(on);
}

bool CameraManager::IsEnableCameraTouch() const {
    const eng::TouchCameraController* touch = _cameraTouch.Get();
    return touch && touch->enabled();
}

void CameraManager::SetCullingMask(bool blank) {
    if (eng::Camera* cam = _camera.Get()) cam->cullingMask = blank ? 0 : _cullingMask;
    if (eng::GameObject* light = objLight.Get()) light->SetActive(!blank);
    EnableCameraTouch(!blank);
}

// --- glides
// ----------------------------------------------------------------------------------------------------

std::string CameraManager::Glide(const GlideSpec& spec, std::function<void()> arrived) {
    eng::GameObject* self = gameObject();
    eng::Camera* cam = _camera.Get();
    const std::string guid = NewGuid();
    // This is where the camera stands right now. If the new glide interrupts another one, the
    // remembered view is that point in mid-flight, not the start of the first glide.
    _cameraPos[guid] = self->position();
    if (spec.rememberSize && cam) _cameraFOV[guid] = cam->orthographicSize;

    // Must come before the new tweens are made: old ones would pull at the same position and size,
    // and an old move that finished during this glide would switch touch back on too early.
    KillCameraTweens();
    EnableCameraTouch(false);

    eng::TweenManager& tweens = eng::Tweens(engine());
    if (spec.zoom && cam) {
        // The same distance and speed that drive the move below: 75 units at 150 per second give a
        // zoom of 0.5 s.
        const float seconds = GlideSeconds(eng::Distance(self->position(), spec.target), _moveSpeed);
        eng::Handle<eng::Camera> camHandle(cam);
        tweens
            .To([camHandle] { return camHandle ? camHandle->orthographicSize : 0.0f; },
                [camHandle](float size) {
                    if (camHandle) camHandle->orthographicSize = size;
                },
                spec.size, seconds)
            .SetTarget(cam)
            .SetEase(eng::Ease::InOutQuad)
            .SetUpdate(true);
    }
    eng::Handle<CameraManager> handle(this);
    // With SetSpeedBased the third argument is read as units per second, not as a duration.
    tweens.Move(self, spec.target, _moveSpeed)
        .SetSpeedBased()
        .SetEase(eng::Ease::InOutQuad)
        .SetUpdate(true)
        .OnComplete([handle, arrived = std::move(arrived)] {
            // Touch comes back before the caller's action runs, so an action that starts another
            // glide or locks touch has the last word.
            if (CameraManager* m = handle.Get()) m->EnableCameraTouch(true);
            if (arrived) arrived();
        });
    return guid;
}

void CameraManager::KillCameraTweens() {
    eng::TweenManager& tweens = eng::Tweens(engine());
    // Two kills are needed because zooms are tied to the Camera component and moves to the game
    // object. The first also ends a zoom started by ChangeCamerSize.
    if (eng::Camera* cam = _camera.Get()) tweens.Kill(cam);
    tweens.Kill(gameObject());
}

std::string CameraManager::Move2Pos(float x, float /*y*/, float z, std::function<void()> arrived) {
    // The braces fill GlideSpec in order: target, zoom, size, rememberSize. With x = 10 and
    // Offset.x = -50 the camera goes to x = -40, at kHeight whatever y was given.
    return Glide({{x + Offset.x, kHeight, z + Offset.z}, true, _size, true}, std::move(arrived));
}

std::string CameraManager::Move2CarPos(float x, float /*y*/, float z, std::function<void()> arrived) {
    return Glide({{x + CarOffset.x, kHeight, z + CarOffset.z}, true, _size, true}, std::move(arrived));
}

eng::Vec3 CameraManager::EquipOffset(const EquipSkillData* skill) const {
    if (!skill) return {};
    struct Rule {
        const char* part;
        const eng::Vec3 CameraManager::*offset;
    };
    // The table holds pointers to members, not values, so it can be constant while each lookup
    // still reads the offsets this instance loaded from the scene.
    static constexpr Rule kRules[] = {
        {"切片机容量", &CameraManager::QiePianJi_Offset},  {"油炸台容量", &CameraManager::YouZhaTai_Offset},
        {"煤气罐效率", &CameraManager::MeiQiGuan_Offset},  {"打包效率", &CameraManager::DaBaoJi_Offset},
        {"站台容量", &CameraManager::ChuanSongdai_Offset},
    };
    // A substring match, so an ID may carry more text around the part: "切片机容量3" finds
    // QiePianJi_Offset. If several parts matched, the earlier row would win.
    for (const Rule& rule : kRules)
        if (skill->ID.find(rule.part) != std::string::npos) return this->*rule.offset;
    return {};
}

std::string CameraManager::Move2EquipConpontent(const EquipSkillData* skill, float x, float /*y*/, float z,
                                                std::function<void()> arrived) {
    const eng::Vec3 o = EquipOffset(skill);
    return Glide({{x + o.x, kHeight, z + o.z}, true, _size, true}, std::move(arrived));
}

std::string CameraManager::NoSizeChangeMove2Pos(float x, float /*y*/, float z,
                                                std::function<void()> arrived) {
    return Glide({{x + NoSizeOffset.x, kHeight, z + Offset.z}}, std::move(arrived));
}

std::string CameraManager::GuideNoSizeMove2Pos(float x, float /*y*/, float z, std::function<void()> arrived) {
    // Only the target is given, so zoom and rememberSize stay false: the size is neither changed
    // nor stored.
    return Glide({{x + kGuideOffsetX, kHeight, z + kGuideOffsetZ}}, std::move(arrived));
}

std::string CameraManager::GuideMove2Pos(float x, float /*y*/, float z, float size,
                                         std::function<void()> arrived) {
    // Zooms to the caller's size instead of _size, but does not store the old one, so
    // Back4Building leaves the size as it finds it.
    return Glide({{x + kGuideOffsetX, kHeight, z + kGuideOffsetZ}, true, size, false}, std::move(arrived));
}

std::string CameraManager::JustMove2Pos(float x, float y, float z, std::function<void()> arrived) {
    // Does not zoom, yet remembers the size, so the way back also undoes a size change made in the
    // meantime.
    return Glide({{x, y, z}, false, 0, true}, std::move(arrived));
}

void CameraManager::Back4Building(const std::string& guid) {
    const auto pos = _cameraPos.find(guid);
    // An unknown guid returns before anything is touched: running tweens go on and the touch state
    // stays as it was.
    if (pos == _cameraPos.end()) {
        eng::Log::Warning("没有记录的相机位置: " + guid);
        return;
    }
    EnableCameraTouch(false);
    KillCameraTweens();

    eng::GameObject* self = gameObject();
    const eng::Vec3 target = pos->second;
    eng::TweenManager& tweens = eng::Tweens(engine());
    eng::Camera* cam = _camera.Get();
    const auto size = _cameraFOV.find(guid);
    // A view remembered without its size (a tutorial glide) goes back in position only.
    if (cam && size != _cameraFOV.end()) {
        eng::Handle<eng::Camera> camHandle(cam);
        tweens
            .To([camHandle] { return camHandle ? camHandle->orthographicSize : 0.0f; },
                [camHandle](float s) {
                    if (camHandle) camHandle->orthographicSize = s;
                },
                size->second, GlideSeconds(eng::Distance(self->position(), target), _moveSpeed))
            .SetTarget(cam)
            .SetEase(eng::Ease::InOutQuad);
    }
    eng::Handle<CameraManager> handle(this);
    tweens.Move(self, target, _moveSpeed)
        .SetSpeedBased()
        .SetEase(eng::Ease::InOutQuad)
        .OnComplete([handle, guid] {
            CameraManager* m = handle.Get();
            if (!m) return;
            m->EnableCameraTouch(true);
            // Forgotten only on arrival. A return killed halfway keeps its entry, so the same guid
            // can be used again.
            m->_cameraPos.erase(guid);
            m->_cameraFOV.erase(guid);
        });
}

// --- follow mode, zoom settings
// ---------------------------------------------------------------------------------

void CameraManager::GuideAlongWithJeep(eng::GameObject* target) {
    TarGet = target;
    IsGuideAlong = true;
}

void CameraManager::StopGuideAlong() {
    // Only the flag ends follow mode; TarGet keeps its last value, which LateUpdate ignores while
    // the flag is off.
    IsGuideAlong = false;
}

void CameraManager::BigSize() {
    if (eng::TouchCameraController* touch = _cameraTouch.Get()) {
        touch->SetZoomRange(2, 300);
        touch->SetBounds({-1000, -1000}, {1000, 1000});
    }
}

void CameraManager::ResetSize() {
    if (eng::TouchCameraController* touch = _cameraTouch.Get()) {
        touch->SetZoomRange(20, 75);
        touch->SetBounds({-320, -366}, {385, 430});
    }
}

void CameraManager::ChangeCameraSize(float size) {
    // Also becomes the size of later glides that zoom to _size: after ChangeCameraSize(80),
    // Move2Pos zooms to 80. GuideMove2Pos brings its own size and is not affected.
    _size = size;
    if (eng::TouchCameraController* touch = _cameraTouch.Get()) touch->maxZoom = size;
    if (eng::Camera* cam = _camera.Get()) cam->orthographicSize = size;
}

void CameraManager::ChangeCamerSize(float /*size*/) {
    eng::Camera* cam = _camera.Get();
    if (!cam) return;
    eng::Handle<eng::Camera> camHandle(cam);
    // Tied to the camera like the glide zooms, so a glide that starts within the half second
    // cancels it.
    eng::Tweens(engine())
        .To([camHandle] { return camHandle ? camHandle->orthographicSize : 0.0f; },
            [camHandle](float s) {
                if (camHandle) camHandle->orthographicSize = s;
            },
            100.0f, 0.5f)
        .SetTarget(cam)
        .SetEase(eng::Ease::InOutQuad);
}

// --- per frame
// --------------------------------------------------------------------------------------------------

void CameraManager::Update() {
    ApplyPlayerGestures();
}

void CameraManager::ApplyPlayerGestures() {
    eng::TouchCameraController* touch = _cameraTouch.Get();
    // Glides switch the controller off, so gestures made during one are ignored here and do not
    // fight the tween.
    if (!touch || !IsEnableCameraTouch()) return;
    const eng::Input& input = engine().Module<eng::Input>();
    // One finger that began on the interface blocks the whole gesture, even if the others began on
    // the map.
    for (const eng::Touch& t : input.touches())
        if (t.beganOverUI) return;
    if (input.isDragging()) touch->Pan(input.DragDelta());
    if (input.isPinching()) touch->Zoom(input.PinchScale(), input.PinchCenter());
}

void CameraManager::LateUpdate() {
    if (!IsGuideAlong) return;
    const eng::GameObject* target = TarGet.Get();
    // If the followed object is gone, the camera stays where it is; the mode remains on until
    // StopGuideAlong.
    if (!target) return;
    const eng::Vec3 p = target->position();
    // Set outright, without easing: a target at x = 100, z = 0 puts the camera at (44.921, 75,
    // 60.904).
    gameObject()->SetPosition({p.x + kFollowOffsetX, kHeight, p.z + kGuideOffsetZ});
}

// --- what the map asks of the camera
// ----------------------------------------------------------------------------

std::string WorldCameraMove2Pos(const eng::Vec3& target, std::function<void()> arrived) {
    return GameEntry::Camera().Move2Pos(target.x, target.y, target.z, std::move(arrived));
}

void WorldCameraNoSizeChangeMove2Pos(const eng::Vec3& target, std::function<void()> arrived) {
    // The guid is dropped, so callers of this function get no key for Back4Building.
    GameEntry::Camera().NoSizeChangeMove2Pos(target.x, target.y, target.z, std::move(arrived));
}
