// What the offers and analytics facade needs of an SDK: start-up, user-data reset, offers and analytics.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "offers/ads_type.h"

// Analytics parameters in insertion order; every value the game reports is already text.
using SDKEventParams = std::vector<std::pair<std::string, std::string>>;

class ISDKProxy {
  public:
    using Result = std::function<void(bool)>;

    virtual ~ISDKProxy() = default;
    virtual void Init(const Result& result) = 0;
    virtual void ClearUserData() = 0;
    virtual void ShowRewardAds(AdsType adsType, const Result& result) = 0;
    virtual void ShowFullAds() = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventName, const SDKEventParams& param) = 0;
};
