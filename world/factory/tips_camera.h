// The camera that draws the world-space tips over the map. It keeps the main camera's zoom, after every
// update of the frame, so tips and world stay in step while the player pinches or the camera glides.
//   { "type": "TipsCamera", "Camera": "." }
#pragma once

#include <string>

#include "engine/camera/camera.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"

class TipsCamera : public GameBehaviour {
  public:
    eng::Handle<eng::Camera> Camera;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnAwake() override;
    void LateUpdate() override;

  private:
    std::string cameraPath_;
};
