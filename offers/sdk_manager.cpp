/*
 * Puts one facade between the game and its SDK. Analytics calls pass through the two SendEvent
 * overloads, which hand the event to the proxy and log it, while the page, guide and once-only
 * reports build on them. OnSingletonInit must run first, because the forwarding methods use _sdk
 * without a test.
 */
#include "offers/sdk_manager.h"

#include "engine/core/log.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "offers/kelvo_sdk.h"

void SDKManager::OnSingletonInit() {
    _sdk = std::make_unique<KelvoSDK>();
    _testConfig = GameEntry::Config().GetConfig<TestConfig>();
}

void SDKManager::Init(const Result& result) {
    _sdk->Init(result);
}

void SDKManager::ClearUserData() {
    _sdk->ClearUserData();
}

void SDKManager::ShowRewardAds(AdsType adsType, const Result& result) {
    eng::Log::Info("请求播放激励广告<color=yellow>" + EnumName(adsType) + "</color>");
    if (result) result(true);
    DataManager& data = GameEntry::Data();
    // The count is read after the callback has run, so a change made inside it is kept.
    data.SetRewardAdsTimes(data.RewardAdsTimes() + 1);
}

void SDKManager::ShowFullAds() {
    eng::Log::Info("请求播放插页广告");
}

void SDKManager::SendEvent(const std::string& eventName, const SDKEventParams& param) {
    _sdk->SendEvent(eventName, param);
    std::string text = "上报埋点:" + eventName;
    for (const auto& [key, value] : param) text += "\n" + key + "****" + value;
    eng::Log::Info(text);
}

void SDKManager::SendEvent(const std::string& eventName) {
    _sdk->SendEvent(eventName);
    eng::Log::Info("上报埋点:" + eventName);
}

void SDKManager::OnAdsPageShow(AdsType adsType) {
    SendEvent("adspanelshow", {{"adname", EnumName(adsType)}});
}

void SDKManager::SendGuideEvent(int stepID) {
    SendEvent("guide", {{"id", std::to_string(stepID)}});
}

void SDKManager::SendOnceEvent(const std::string& eventName, const SDKEventParams& param) {
    std::string lv;
    for (const auto& [key, value] : param)
        if (key == "Lv") {
            lv = value;
            break;
        }
    // Event "pass" with "Lv" = "5" is stored as "eventID_pass5"; without an "Lv" parameter the
    // event goes out once in total.
    const std::string key = "eventID_" + eventName + lv;
    GameDataManager& store = GameEntry::GameData();
    if (store.HasKey(key)) return;
    SendEvent(eventName, param);
    store.SetBool(key, true);
}
