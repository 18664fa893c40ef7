/*
 * Answers start-up and offer requests with immediate success and passes analytics events to the
 * installed tracker.
 */
#include "offers/kelvo_sdk.h"

#include "engine/core/log.h"

void KelvoSDK::Init(const Result& result) {
    eng::Log::Info("初始化KelvoSDK");
    if (result) result(true);
}

void KelvoSDK::ShowRewardAds(AdsType /*adsType*/, const Result& result) {
    if (result) result(true);
}

void KelvoSDK::SendEvent(const std::string& eventName) {
    Track(eventName, {});
}

void KelvoSDK::SendEvent(const std::string& eventName, const SDKEventParams& param) {
    // An empty `param` tracks nothing here; an event without parameters has to use the
    // one-argument overload.
    for (const auto& [key, value] : param) Track(eventName, {key, value});
}

void KelvoSDK::Track(const std::string& eventName, const std::vector<std::string>& values) {
    if (tracker_) tracker_(eventName, values);
}
