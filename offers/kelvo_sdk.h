// The SDK proxy the game uses. Analytics go to a tracking sink, one call per key/value pair (one call without
// a list for an event without parameters); with no sink installed the calls only reach the log. The offer
// calls are never made by the facade; they answer success so that nothing can hang on them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "offers/sdk_proxy.h"

class KelvoSDK : public ISDKProxy {
  public:
    // The analytics service's track call: event name and the (key, value) list, empty for none.
    using TrackEvent =
        std::function<void(const std::string& eventName, const std::vector<std::string>& values)>;

    void SetTracker(TrackEvent tracker) { tracker_ = std::move(tracker); }

    void Init(const Result& result) override;
    void ClearUserData() override {}
    void ShowRewardAds(AdsType adsType, const Result& result) override;
    void ShowFullAds() override {}
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const SDKEventParams& param) override;

  private:
    void Track(const std::string& eventName, const std::vector<std::string>& values);

    TrackEvent tracker_;
};
