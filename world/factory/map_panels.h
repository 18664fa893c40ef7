// Panels the map opens on the pop-up level by class name (the order panel, the upgrade panel, the offer
// pages): their classes live in the interface and offers code, so the factory names them and goes through
// here.
#pragma once

#include <string>

void OpenPopUpPanel(const std::string& panelClass);
