/*
 * Works out the speed of vehicles and handles their effects and sleep. ChangeTruckSpeed and
 * ChangeForkliftSpeed each fetch their own research bonus and pass it to ApplySpeed, which runs
 * SpeedFormula and writes the result to the path agent. The boost and tap setters only store a
 * multiplier, so one of those two has to be called afterwards for the agent to feel it. DoSleep
 * records the sleep state, and Update enforces it.
 */
#include "world/agents/car_base.h"

#include <array>
#include <sstream>

#include "economy/research_data.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/record_ids.h"
#include "world/factory/scene_ref.h"

template <>
std::span<const EnumEntry<CarType>> EnumEntries<CarType>() {
    // The length is spelled out, so a further entry also needs the 4 raised.
    static constexpr std::array<EnumEntry<CarType>, 4> kEntries{{
        {CarType::土豆运输车, "土豆运输车"},
        {CarType::玉米运输车, "玉米运输车"},
        {CarType::小麦运输车, "小麦运输车"},
        {CarType::叉车, "叉车"},
    }};
    return kEntries;
}

float CarBase::SpeedFormula(float moveSpeed, float upgrade, int adsTimes, int mouseTimes, float research) {
    // With moveSpeed 2.5, upgrade 1, boost 2, no tap and research 20: (2.5 + 5 + 0) x 1.2 = 9. A
    // tap of 3 on top makes it 18.
    return (moveSpeed * upgrade + moveSpeed * float(adsTimes) + moveSpeed * float(mouseTimes)) *
           (research / 100.0f + 1.0f);
}

float CarBase::ResearchBonus(ResearchID id) {
    DataManager* data = DataManager::Existing();
    // Without a data manager the bonus is 0 percent, which leaves the formula's last factor at 1.
    if (!data) return 0;
    const ResearchData* record = data->GetResearchData(id);
    return record ? record->CurBuffValue() : 0.0f;
}

void CarBase::Deserialize(const nlohmann::json& fields) {
    AIComponent::Deserialize(fields);
    eng::ReadField(fields, "Index", Index);
    if (auto it = fields.find("CarType"); it != fields.end()) {
        // The kind may be given as a name or as a number. An unknown name keeps the value the
        // field already has.
        if (it->is_string()) {
            if (auto v = EnumFromName<::CarType>(it->get<std::string>())) CarType = *v;
        } else if (it->is_number_integer()) {
            CarType = ::CarType(it->get<int>());
        }
    }
    eng::ReadField(fields, "_canClick", _canClick);
    eng::ReadField(fields, "objAdsVFX", adsPath_);
    eng::ReadField(fields, "objZZZ", zzzPath_);
}

void CarBase::OnCreate(const std::string& poolName) {
    eng::GameObject& self = *gameObject();
    objVFX = self.Find("VFX");
    if (!objAdsVFX && !adsPath_.empty()) objAdsVFX = ResolveSceneRef(self, adsPath_);
    if (!objZZZ && !zzzPath_.empty()) objZZZ = ResolveSceneRef(self, zzzPath_);
    AIComponent::OnCreate(poolName);
}

void CarBase::PlayAnim(const std::string& clipName, Action onComplete) {
    // The wait is the plain clip length; unlike the base version, it is not divided by the
    // animator's speed. With no animator or an unknown clip it is 0.
    if (onComplete) DelayOnCar(GetAnimatorLength(clipName), std::move(onComplete));
}

eng::Tween CarBase::DelayOnCar(float seconds, Action action) {
    return eng::Tweens(engine()).DelayedCall(seconds, std::move(action)).SetTarget(this);
}

float CarBase::ApplySpeed(float research) {
    // SpeedbuffSpeed is virtual, so a derived vehicle's upgrade enters the formula here.
    const float speed = SpeedFormula(MoveSpeed, SpeedbuffSpeed(), AdsTimesSpeed, MouseTimesSpeed, research);
    if (eng::NavAgent* agent = navAgent()) agent->maxSpeed = speed;
    return speed;
}

float CarBase::ChangeTruckSpeed() {
    const float speed = ApplySpeed(ResearchBonus(ResearchID::运输车速度));
    std::ostringstream text;
    text << gameObject()->name() << "当前点车辆速度为" << speed;
    eng::Log::Info(text.str());
    return speed;
}

float CarBase::ChangeForkliftSpeed() {
    return ApplySpeed(ResearchBonus(ResearchID::叉车速度));
}

void CarBase::ChageAdsTimes(int Times) {
    AdsTimesSpeed = Times;
    if (objAdsVFX) objAdsVFX->SetActive(Times > 0);
}

void CarBase::ShowVFXChild(int num, bool show) {
    if (!objVFX || num < 0 || size_t(num) >= objVFX->childCount()) return;
    objVFX->GetChild(size_t(num))->SetActive(show);
}

void CarBase::PlayVFX(int num, bool play) {
    if (!objVFX || num < 0 || size_t(num) >= objVFX->childCount()) return;
    eng::GameObject* child = objVFX->GetChild(size_t(num));
    if (auto* fx = child->GetComponentInChildren<eng::ParticleEffect>(true)) {
        if (play) {
            // Switched on first, because the effect's object may be hidden. Stopping leaves the
            // object active.
            fx->gameObject()->SetActive(true);
            fx->Play();
        } else {
            fx->Stop();
        }
    }
}

void CarBase::DoSleep(bool isSleep) {
    IsSleep = isSleep;
    if (objZZZ) objZZZ->SetActive(isSleep);
    if (isSleep) {
        // The qualified call is deliberate: the override in this class plays no clip, so a plain
        // PlayAnim would leave the car without its idle animation.
        AIComponent::PlayAnim(Idle, nullptr);
    } else {
        EventManager::Instance().Send<EventID::FinishOneGuide>({103});
        // Lifts the halt that Update imposed; otherwise the car would stand still until its next
        // SetPosTo.
        if (eng::NavAgent* agent = navAgent()) agent->canMove = true;
        PlayWork();
    }
    EventManager::Instance().Send<EventID::RefreshDataUISleepSystem>();
}

void CarBase::Update() {
    // Repeated every frame because SetPosTo sets canMove to true. A sleeping car can thus accept a
    // new destination, but sets off only once DoSleep(false) wakes it.
    if (IsSleep)
        if (eng::NavAgent* agent = navAgent()) agent->canMove = false;
}
