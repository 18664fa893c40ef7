// Base of the vehicles: their kind and number, effect objects, the speed formula and the boost flags.
//   speed = MoveSpeed x (upgrade + offer boost + tap) x (1 + research / 100)
// The multipliers add: base 1, the offer boost 2 while it runs, a tap 3 for two seconds.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "world/agents/ai_component.h"
#include "world/agents/car_type.h"

enum class ResearchID;

class CarBase : public AIComponent {
  public:
    int Index = 0;
    ::CarType CarType = ::CarType::土豆运输车;
    eng::Handle<eng::GameObject> objVFX;
    bool _canClick = true;
    int AdsTimesSpeed = 0;
    int MouseTimesSpeed = 0;
    eng::Handle<eng::GameObject> objAdsVFX;
    eng::Handle<eng::GameObject> objZZZ;
    bool IsSleep = false;

    static constexpr int kAdsTimes = 2;
    static constexpr int kMouseTimes = 3;

    // The formula itself, in single precision as the cars compute it.
    static float SpeedFormula(float moveSpeed, float upgrade, int adsTimes, int mouseTimes, float research);
    // The research bonus in percent (CurBuffValue; 0 without the record).
    static float ResearchBonus(ResearchID id);

    void Deserialize(const nlohmann::json& fields) override;
    void OnCreate(const std::string& poolName) override;
    void LoadBehavior() override { AIComponent::LoadBehavior(); }
    // Vehicles play no clip; a completion action runs after the clip's length.
    void PlayAnim(const std::string& clipName, Action onComplete) override;

    // The upgrade multiplier; 1 in the base.
    virtual float SpeedbuffSpeed() { return 1; }

    // The speed formula with the transport-car or the forklift research; answers the speed it applied.
    float ChangeTruckSpeed();
    float ChangeForkliftSpeed();
    void ChageAdsTimes(int Times);
    void ChangeMouseTimes(int Times) { MouseTimesSpeed = Times; }
    void PlayVFX(int num, bool play);
    void DoSleep(bool isSleep);

    // Shows or hides child `num` of objVFX (tap and boost effect: 1).
    void ShowVFXChild(int num, bool show);
    // A game-time delayed call that dies with the car.
    eng::Tween DelayOnCar(float seconds, Action action);

  protected:
    void Update() override;
    float ApplySpeed(float research);

  private:
    std::string vfxPath_, adsPath_, zzzPath_;
};
