// The world camera: an orthographic camera looking down on the map from a height of 75. The player drags and
// pinches it through the touch controller; the game glides it to targets. A glide switches the player's touch
// off until it arrives and remembers the view it started from under a fresh guid, so the caller can glide
// back with Back4Building (tap on equipment -> glide -> upgrade panel -> close -> back).
//
// Glides to a target run on real time (the developer panel's time scale does not change their pace); the
// glide back runs on game time. Sits on the "MainCamera" object with its Camera and TouchCameraController.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/camera/camera.h"
#include "engine/camera/touch_camera_controller.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"

namespace eng {
class GameObject;
}
struct EquipSkillData;

class CameraManager : public GameBehaviour, public MonoSingleton<CameraManager> {
  public:
    static constexpr const char* kObjectName = "CameraManager";
    // Its fields and camera are set in the scene.
    static constexpr bool kScenePlaced = true;

    // Every glide target sits at this height, except JustMove2Pos's.
    static constexpr float kHeight = 75;
    // Where the tutorial glides and follow mode put the camera relative to the target (follow mode's x is
    // 55.079, not 55.097: the two were tuned apart and the tutorial's framing depends on both).
    static constexpr float kGuideOffsetX = -55.097f;
    static constexpr float kGuideOffsetZ = 60.904f;
    static constexpr float kFollowOffsetX = -55.079f;

    // --- scene values ---
    float _moveSpeed = 150;  // glide speed, units per second
    float _size = 60;        // orthographic size of the zooming glides
    eng::Vec3 Offset;
    eng::Vec3 QiePianJi_Offset;
    eng::Vec3 YouZhaTai_Offset;
    eng::Vec3 MeiQiGuan_Offset;
    eng::Vec3 DaBaoJi_Offset;
    eng::Vec3 ChuanSongdai_Offset;
    eng::Vec3 NoSizeOffset;
    eng::Vec3 CarOffset;
    eng::Handle<eng::GameObject> objLight;

    // --- follow mode ---
    bool IsGuideAlong = false;
    eng::Handle<eng::GameObject> TarGet;

    void Deserialize(const nlohmann::json& fields) override;

    // Finds the camera and the touch controller on this object, saves the culling mask and takes over the
    // framework's camera-touch switch. Runs once.
    void OnSingletonInit() override;

    void EnableCameraTouch(bool on);
    bool IsEnableCameraTouch() const;
    bool IsEnableCameraMove() const { return IsEnableCameraTouch(); }

    // true: the camera draws nothing, the light is off, touch is off (the puzzle is shown); false: the mask
    // saved at set-up, the light and touch come back.
    void SetCullingMask(bool blank);

    // Glides. Each answers the guid of the view it started from; `arrived` runs when it ends (never when
    // another glide kills it). y is ignored except by JustMove2Pos.
    std::string Move2Pos(float x, float y, float z, std::function<void()> arrived = nullptr);
    std::string Move2CarPos(float x, float y, float z, std::function<void()> arrived = nullptr);
    std::string Move2EquipConpontent(const EquipSkillData* skill, float x, float y, float z,
                                     std::function<void()> arrived = nullptr);
    std::string NoSizeChangeMove2Pos(float x, float y, float z, std::function<void()> arrived = nullptr);
    std::string GuideNoSizeMove2Pos(float x, float y, float z, std::function<void()> arrived = nullptr);
    std::string GuideMove2Pos(float x, float y, float z, float size, std::function<void()> arrived = nullptr);
    std::string JustMove2Pos(float x, float y, float z, std::function<void()> arrived = nullptr);

    // The offset Move2EquipConpontent adds for that skill (zero when its ID names no line machine).
    eng::Vec3 EquipOffset(const EquipSkillData* skill) const;

    // Glides back, on game time, to the view remembered under the guid and forgets it on arrival.
    void Back4Building(const std::string& guid);

    void GuideAlongWithJeep(eng::GameObject* target);
    void StopGuideAlong();

    // The touch controller's limits: the developer panel's wide open view and the normal one.
    void BigSize();
    void ResetSize();

    void ChangeCameraSize(float size);
    // Zooms to 100 in 0.5 s whatever it is given (kept as the game has always had it).
    void ChangeCamerSize(float size);
    void ChangeSpeed(float speed) { _moveSpeed = speed; }

    // Remembered views (tests and diagnostics).
    bool HasRememberedView(const std::string& guid) const { return _cameraPos.count(guid) > 0; }
    bool HasRememberedSize(const std::string& guid) const { return _cameraFOV.count(guid) > 0; }
    size_t rememberedViewCount() const { return _cameraPos.size(); }

    eng::Camera* camera() const { return _camera.Get(); }
    eng::TouchCameraController* cameraTouch() const { return _cameraTouch.Get(); }

  protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;
    void LateUpdate() override;

  private:
    struct GlideSpec {
        eng::Vec3 target;
        bool zoom = false;
        float size = 0;
        bool rememberSize = false;
    };
    std::string Glide(const GlideSpec& spec, std::function<void()> arrived);
    void KillCameraTweens();
    // Drag and pinch from the input module, while touch is on and the gesture did not start on the interface.
    void ApplyPlayerGestures();

    eng::Handle<eng::Camera> _camera;
    eng::Handle<eng::TouchCameraController> _cameraTouch;
    std::unordered_map<std::string, eng::Vec3> _cameraPos;
    std::unordered_map<std::string, float> _cameraFOV;
    eng::LayerMask _cullingMask = eng::kAllLayers;
    std::string lightPath_;
    bool initialised_ = false;
};

// The world camera's glide to a target with zoom (it remembers the starting view): answers the key of that
// view.
std::string WorldCameraMove2Pos(const eng::Vec3& target, std::function<void()> arrived);
// The glide without a zoom change.
void WorldCameraNoSizeChangeMove2Pos(const eng::Vec3& target, std::function<void()> arrived);
