/*
 * Opens a panel by class name on the pop-up level.
 */
#include "world/factory/map_panels.h"

#include "framework/ui_manager.h"

void OpenPopUpPanel(const std::string& panelClass) {
    UIManager::Instance().OpenUI(panelClass, UILevel::PopUp);
}
