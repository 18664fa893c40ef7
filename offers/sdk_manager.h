// The offers and analytics facade. Every offer answers success at once, inside the call; analytics events go
// to the proxy and to the log; SendOnceEvent reports an event once per level number for the life of the
// store.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/config_manager.h"
#include "framework/singleton.h"
#include "offers/sdk_proxy.h"

class SDKManager : public eng::Component, public MonoSingleton<SDKManager> {
  public:
    static constexpr const char* kObjectName = "SDKManager";
    using Result = ISDKProxy::Result;

    // Makes the proxy (a KelvoSDK) and takes the TestConfig record.
    void OnSingletonInit() override;

    void Init(const Result& result = nullptr);
    void ClearUserData();
    // Logs the request, calls back with true, then counts the accepted offer (RewardAdsTimes), callback or
    // not.
    void ShowRewardAds(AdsType adsType, const Result& result = nullptr);
    // Interstitials are not shown in this game; only the request is logged.
    void ShowFullAds();
    void SendEvent(const std::string& eventName, const SDKEventParams& param);
    void SendEvent(const std::string& eventName);
    // "adspanelshow" with "adname" = the member name.
    void OnAdsPageShow(AdsType adsType);
    // "guide" with "id" = the step number.
    void SendGuideEvent(int stepID);
    // Sends once per "eventID_" + name + the "Lv" value; later calls with the same level do nothing.
    void SendOnceEvent(const std::string& eventName, const SDKEventParams& param);

    ISDKProxy& proxy() const { return *_sdk; }
    // Replaces the proxy (another service, or a recording one in tests).
    void SetProxy(std::unique_ptr<ISDKProxy> proxy) { _sdk = std::move(proxy); }
    const TestConfig* testConfig() const { return _testConfig; }

  private:
    std::unique_ptr<ISDKProxy> _sdk;
    const TestConfig* _testConfig = nullptr;
};
