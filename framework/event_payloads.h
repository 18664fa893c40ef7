// The payload type of every event id, in one table. Send<EventID::X>(payload) takes exactly X's type and
// EventArgs<EventID::X>(param) reads exactly it (see EventManager and EventParams). Ids that carry nothing
// (the refreshes and signals) map to NoPayload. Types of higher layers appear only as pointers and handles of
// forward declarations, so the table stays in the framework.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/currency_type.h"
#include "framework/event_id.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng
struct AlbumData;
struct StaffData;
class WorklineTips;
enum class GuideID : int;

struct NoPayload {};

// FinishOneGuide: a step of the tutorial is done.
struct GuideStepPayload {
    int step = 0;
};
// UpgradeEquipSkill: the facility-skill ID that went up a level.
struct SkillUpgradePayload {
    std::string skillID;
};
// AddDiaOrMonVfx: a credit that the head-up display flies in.
struct CurrencyGainPayload {
    CurrencyType kind = CurrencyType::Money;
    double amount = 0;
};
// AdsForForkliftSpeedUp, AdsTruckSpeedUp: 2 while boosted, 0 when the boost ends.
struct AdsBoostPayload {
    int times = 0;
};
// BuffForkSpeedUp: "Potato" | "Wheat" | "Corn" | "Forklift".
struct SpeedBuffPayload {
    std::string kind;
};
// AdsShow...Button: show or hide the button.
struct ShowButtonPayload {
    bool show = false;
};
// BoolShowMaskAndDong: the tutorial mask, optionally around a target object.
struct GuideMaskPayload {
    bool show = false;
    eng::Handle<eng::GameObject> target;
};
// RefreshFlavorUI: the album entry that changed.
struct AlbumPayload {
    AlbumData* album = nullptr;
};
// RefreshWorkStaff: the staff member whose assignment changed.
struct StaffPayload {
    StaffData* staff = nullptr;
};
// RefreshPropCount, RefreshFlavoringCount, GetTargetFlavoring: a record ID.
struct RecordIDPayload {
    std::string id;
};
// ClearFlavoring: the cleared seasoning and where it was.
struct ClearFlavoringPayload {
    std::string seasoningID;
    eng::Vec3 position;
};
// ClickFlavoring: the tapped piece's component.
struct ClickFlavoringPayload {
    eng::Handle<eng::Component> piece;
};
// NeedSupportFlavoring: the line tips asking for seasoning.
struct SupportFlavoringPayload {
    eng::Handle<WorklineTips> tips;
};
// CompleteGuide: the guide that finished.
struct CompleteGuidePayload {
    GuideID guide{};
};

template <EventID Id>
struct EventPayloadOf {
    using type = NoPayload;
};
#define CRISPWORKS_EVENT_PAYLOAD(ID, TYPE) \
    template <>                            \
    struct EventPayloadOf<EventID::ID> {   \
        using type = TYPE;                 \
    }
CRISPWORKS_EVENT_PAYLOAD(FinishOneGuide, GuideStepPayload);
CRISPWORKS_EVENT_PAYLOAD(UpgradeEquipSkill, SkillUpgradePayload);
CRISPWORKS_EVENT_PAYLOAD(AddDiaOrMonVfx, CurrencyGainPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsForForkliftSpeedUp, AdsBoostPayload);
CRISPWORKS_EVENT_PAYLOAD(BuffForkSpeedUp, SpeedBuffPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsTruckSpeedUp, AdsBoostPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsShowTruckButton, ShowButtonPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsShowForkliftButton, ShowButtonPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsShowDiamondButton, ShowButtonPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsShowFreeCashButton, ShowButtonPayload);
CRISPWORKS_EVENT_PAYLOAD(AdsShowDoubleIcomeButton, ShowButtonPayload);
CRISPWORKS_EVENT_PAYLOAD(BoolShowMaskAndDong, GuideMaskPayload);
CRISPWORKS_EVENT_PAYLOAD(RefreshFlavorUI, AlbumPayload);
CRISPWORKS_EVENT_PAYLOAD(RefreshWorkStaff, StaffPayload);
CRISPWORKS_EVENT_PAYLOAD(RefreshPropCount, RecordIDPayload);
CRISPWORKS_EVENT_PAYLOAD(ClearFlavoring, ClearFlavoringPayload);
CRISPWORKS_EVENT_PAYLOAD(ClickFlavoring, ClickFlavoringPayload);
CRISPWORKS_EVENT_PAYLOAD(NeedSupportFlavoring, SupportFlavoringPayload);
CRISPWORKS_EVENT_PAYLOAD(RefreshFlavoringCount, RecordIDPayload);
CRISPWORKS_EVENT_PAYLOAD(GetTargetFlavoring, RecordIDPayload);
CRISPWORKS_EVENT_PAYLOAD(CompleteGuide, CompleteGuidePayload);
#undef CRISPWORKS_EVENT_PAYLOAD

template <EventID Id>
using EventPayload = typename EventPayloadOf<Id>::type;

template <EventID Id>
inline constexpr bool kEventHasPayload = !std::is_same_v<EventPayload<Id>, NoPayload>;

// Run-time view of the table, for ids known only at run time (data files, the driver).
bool EventHasPayload(int id);
// The demangled name of id's payload type ("GuideStepPayload"); "?" for an id out of range.
const char* EventPayloadName(int id);
