// What the guide steps ask of the interface above the game subsystems; the composition root gives these
// links the interface's functions.
#pragma once

#include "framework/link.h"

class UIBase;

namespace guide_links {

// The class name of the equipment upgrade panel, whose rows a guide step points at.
inline constexpr const char* kLevelupPage = "Page_Levelup";
// Closes that panel as its close button does (the camera returns to the remembered view).
inline Link<void(UIBase*)> CloseLevelupPage{"CloseLevelupPage", LinkBase::Need::Required};

}  // namespace guide_links
