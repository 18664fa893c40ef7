// A small chip model running along a packer's stream: one pooled object whose chip models (one per production
// line) are switched to the line it flows into.
//   { "type": "Obj_ChipItem", "AllChipModel_List": ["Chips/Line0", ..., "Chips/Line6"] }
#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "world/factory/obj_crops_base.h"

class Obj_ChipItem : public Obj_CropsBase {
  public:
    static constexpr const char* kPoolName = "Obj_ChipItem";

    // Entry k: the chips of production line k.
    std::vector<eng::Handle<eng::GameObject>> AllChipModel_List;
    int CurIndex = 0;

    // Hides every chip model; none of the base's level models.
    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;
    // Shows the chips of line k.
    void NewInit(int k);
    void ChangeModel() override;

    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ResolveModels();
    void HideAll();

    std::vector<std::string> modelPaths_;
    bool resolved_ = false;
};
