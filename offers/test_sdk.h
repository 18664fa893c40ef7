// A stand-in proxy for trying the game without any analytics service: every offer and start-up succeeds,
// events go nowhere, and clearing the user data erases the whole saved store. The facade never creates it;
// it is switched in by hand (SDKManager::SetProxy) on a developer build.
#pragma once

#include "offers/sdk_proxy.h"

class TestSDK : public ISDKProxy {
  public:
    void Init(const Result& result) override;
    void ClearUserData() override;
    void ShowRewardAds(AdsType adsType, const Result& result) override;
    void ShowFullAds() override {}
    void SendEvent(const std::string& /*eventName*/) override {}
    void SendEvent(const std::string& /*eventName*/, const SDKEventParams& /*param*/) override {}
};
