// What the guide steps ask of the interface above the game subsystems; the composition root gives these
// links the interface's functions.
#pragma once

#include <functional>
#include <string>

#include "framework/link.h"

class UIBase;

namespace guide_links {

// The class name of the equipment upgrade panel, whose rows a guide step points at.
inline constexpr const char* kLevelupPage = "Page_Levelup";
// Closes that panel as its close button does (the camera returns to the remembered view).
inline Link<void(UIBase*)> CloseLevelupPage{"CloseLevelupPage", LinkBase::Need::Required};

// The head-up display's reveal of a feature by its routine's name ("ShowStaffSystem", "ShowOrderSystem",
// "ShowAlbumSystem", "ShowTaskActivitySystem"); `done` runs when the animation has ended. Without a display
// the step goes on at once.
inline Link<void(const std::string&, std::function<void()>)> RevealHudFeature{"RevealHudFeature",
                                                                              LinkBase::Need::Optional};
// Shows the group hidden during the first guide and starts the free-chest countdown.
inline Link<void()> ShowHudDoubleButton{"ShowHudDoubleButton", LinkBase::Need::Optional};
// Switches the display's warning on or off.
inline Link<void(bool)> EnableHudWarning{"EnableHudWarning", LinkBase::Need::Optional};

}  // namespace guide_links
