#include "app/composition_root.h"

#include "economy/album_manager.h"
#include "economy/economy_tables.h"
#include "economy/order_manager.h"
#include "economy/reward_manager.h"
#include "economy/staff_manager.h"
#include "economy/task_activity_manager.h"
#include "economy/task_manager.h"
#include "framework/startup_links.h"
#include "framework/ui_manager.h"
#include "framework/world_links.h"
#include "interface/page_data_ui.h"
#include "interface/page_levelup.h"
#include "offers/ads_manager.h"
#include "offers/page_ad_diamond.h"
#include "offers/page_ad_forklift.h"
#include "offers/page_ad_money.h"
#include "offers/page_ad_truck.h"
#include "offers/sdk_manager.h"
#include "puzzle/mini_game_manager.h"
#include "puzzle/puzzle_tables.h"
#include "tutorial/guide_links.h"
#include "tutorial/guide_manager.h"
#include "world/factory/map_launch.h"
#include "world/factory/map_links.h"
#include "world/factory/world_tables.h"

void ComposeGame() {
    // The data tables of the subsystems; DataManager reads them in its fixed order with its own.
    RegisterEconomyTables();
    RegisterPuzzleTables();
    RegisterWorldTables();

    // Start-up (GameEntry) and launch (GameManager::Launcher), at their places in the fixed sequence.
    startup_links::InitOffersFacade.Provide([] { SDKManager::Instance().Init(); });
    startup_links::MakeEconomyManagers.Provide([] {
        RewardManager::Instance();
        OrderManager::Instance();
        AlbumManager::Instance();
        StaffManager::Instance();
        TaskActivityManager::Instance();
    });
    startup_links::MakePuzzleManager.Provide([] { MiniGameManager::Instance(); });
    world_links::InitMapRegistry.Provide(&::InitMapRegistry);
    startup_links::InitOfferSchedule.Provide([] { AdsManager::Instance().InitAds(); });

    // The wallet's reactions: tasks of type 3 (money earned) and 4 (money spent), the tutorial's triggers.
    wallet_links::MoneyAdded.Provide([](double amount) {
        TaskManager::Instance().FindTypeTask(3, amount);
        GuideManager::Instance().CheckGuide();
    });
    wallet_links::MoneySpent.Provide([](double amount) { TaskManager::Instance().FindTypeTask(4, amount); });

    // framework <- world: the income formulas' built lines.
    world_links::ProcessingAreaBuiltLines.Provide(&::ProcessingAreaBuiltLines);
    // world <- interface: the tap router opens the upgrade panel.
    map_links::OpenEquipmentLevelupPage.Provide(&::OpenEquipmentLevelupPage);
    // tutorial <- interface: a guide step closes the upgrade panel it pointed into.
    guide_links::CloseLevelupPage.Provide([](UIBase* panel) {
        if (auto* levelup = dynamic_cast<Page_Levelup*>(panel)) levelup->OnclickClose();
    });
    // map_links::TakeStaffWalker stays empty until the staff walkers are built.

    // tutorial <- interface: the head-up display's reveals, its guide-hidden group and its warning.
    guide_links::RevealHudFeature.Provide([](const std::string& routine, std::function<void()> done) {
        Page_DataUi* hud = UIManager::Instance().GetUI<Page_DataUi>();
        if (!hud) {
            if (done) done();
            return;
        }
        if (routine == "ShowStaffSystem")
            hud->ShowStaffSystem(std::move(done));
        else if (routine == "ShowOrderSystem")
            hud->ShowOrderSystem(std::move(done));
        else if (routine == "ShowAlbumSystem")
            hud->ShowAlbumSystem(std::move(done));
        else if (routine == "ShowTaskActivitySystem")
            hud->ShowTaskActivitySystem(std::move(done));
        else if (done)
            done();
    });
    guide_links::ShowHudDoubleButton.Provide([] {
        if (Page_DataUi* hud = UIManager::Instance().GetUI<Page_DataUi>()) hud->ShowDoubleButton();
    });
    guide_links::EnableHudWarning.Provide([](bool on) {
        if (Page_DataUi* hud = UIManager::Instance().GetUI<Page_DataUi>()) hud->EnableWarning(on);
    });
    // The panels the head-up display opens with data: each offer page learns its button, where the button's
    // content slides to and the display's routine that slides it away when the page closes.
    Page_DataUi::SetPanelDataMaker("Page_Ad_Truck", Page_DataUi::OfferPageData<Page_Ad_TruckData>());
    Page_DataUi::SetPanelDataMaker("Page_Ad_Forklift", Page_DataUi::OfferPageData<Page_Ad_ForkliftData>());
    Page_DataUi::SetPanelDataMaker("Page_Ad_Money", Page_DataUi::OfferPageData<Page_Ad_MoneyData>());
    Page_DataUi::SetPanelDataMaker("Page_Ad_Diamond", Page_DataUi::OfferPageData<Page_Ad_DiamondData>());
}
