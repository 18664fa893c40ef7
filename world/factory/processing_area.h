// The processing area: the seven production lines (bought one after another; a line is built while its object
// is active), their line-end stations, the unloading docks on the ship and train sides and the cargo ship. It
// tells the forklifts which station they can load from and where they can unload.
#pragma once

#include <string>
#include <vector>

#include "world/factory/building_base.h"

class Equipments_传送带;
class EqCompontent_传送带;
class EqCompontent_卸货处;
class EqCompontent_订单卸货处;

class Building_加工区 : public BuildingBase {
  public:
    static constexpr int kLineCount = 7;

    std::vector<eng::Handle<Equipments_传送带>> AllCreatLine_List;
    // Set in the scene: entry k shows while k is the highest built line (k at most 5).
    std::vector<eng::Handle<eng::GameObject>> CreatLine_partShow;
    // Set in the scene: clutter gone once line 4 (entry 0) and line 6 (entry 1) stand.
    std::vector<eng::Handle<eng::GameObject>> EnvTrush_list;
    // Sorted by EqcompontentIndex.
    std::vector<eng::Handle<EqCompontent_传送带>> EqcompontCreatline_List;
    std::vector<eng::Handle<EqCompontent_卸货处>> EqUnloadingPos_List;
    std::vector<eng::Handle<EqCompontent_订单卸货处>> EqOrderUnloadingPos_List;
    // The first cargo ship under the building.
    eng::Handle<eng::Component> UnloadActionShip;

    // The buy-next-line widget (nullptr when the scene has none).
    LinePurchaseWidget* MyModelUi_CreatNewCreatLine() const;

    // The saved index of the highest built line ("CurCreatLineNum", default 0: line 0 always stands).
    static int CurCreatLineNum();
    static void SetCurCreatLineNum(int index);
    int AllCreatLineUnlockNum() const;
    // Per line in scene order: its object is active.
    std::vector<bool> BuiltLines() const;

    void Init() override;
    void RefreshModel() override;
    void DoEvent(int eventID, const EventParams& param) override;

    // The line purchase, run by the line widget once it has taken the money.
    void OnclickModelUi();
    void UpdateEqPotatoWheat();
    void UpdateAddCreatLinePos();

    // Forklift look-ups: the first that qualifies, or nullptr.
    EqCompontent_传送带* GetUnUsedEqcompontCreatLine() const;
    EqCompontent_传送带* GetUnUsedOrderLine() const;
    EqCompontent_卸货处* GetUnUsedUnloadingEqcompont() const;
    EqCompontent_订单卸货处* GetUnUsedOrderUnloadingEqcompont() const;

    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ResolveRefs();
    void InitLineWidget();
    void ShowPreview(int builtIndex);
    eng::GameObject* LineObject(int index) const;
    static bool LineBuilt(const EqCompontent_传送带& station);

    std::vector<std::string> partShowPaths_, envTrushPaths_;
    eng::Handle<eng::Component> lineWidget_;
};
