// A field's digger: drives its field column by column (two path points per column: start, end). It digs only
// while a docked car allows it (CanWork); at every column start it stops again until the next car docks.
// Between columns it reports IsTurning, during which the docked car pauses its fill.
#pragma once

#include <string>

#include "engine/physics/trigger_listener.h"
#include "engine/tween/tween.h"
#include "world/agents/car_base.h"
#include "world/factory/map_links.h"

namespace eng {
class Animator;
}
class BuildingBase;

class DiggyCar : public CarBase, public BuildingDigger, public eng::TriggerListener {
  public:
    static constexpr float kDigSpeed = 7.0f;
    static constexpr float kTurnSeconds = 0.3f;

    eng::Handle<BuildingBase> BelongBuild;
    int CurColumIndex = 0;
    int CurPathIndex = 0;
    bool CanWork = false;
    bool IsTurning = false;
    eng::Tween MoveTween;
    eng::Handle<eng::GameObject> Collider_GetCrops;
    eng::Handle<eng::Animator> DiggyAnimator;

    void Deserialize(const nlohmann::json& fields) override;
    void Init(BuildingBase& Outbuild) override;

    // The crop tag this digger clears ("" for the plain class).
    virtual std::string CropTag() const { return ""; }

    // One move along the path, toward CurPathIndex; at its end the next one starts by itself.
    void RunPathStep(BuildingBase* building);
    void AddPathIndex();
    void PlayPoatoCollectVfx(bool Play);
    void PlayDiggyAnim(const char* state);
    int PathPointCount() const;

    void OnTriggerEnter(eng::Collider& other) override;

  protected:
    void Start() override;

  private:
    std::string colliderPath_;
};

class DiggCar_Potato : public DiggyCar {
  public:
    std::string CropTag() const override { return "Potato"; }

  protected:
    void Start() override;
};

class DiggCar_Wheat : public DiggyCar {
  public:
    std::string CropTag() const override { return "Wheat"; }

  protected:
    void Start() override;
};

class DiggyCar_Corn : public DiggyCar {
  public:
    std::string CropTag() const override { return "Corn"; }

  protected:
    void Start() override;
};
