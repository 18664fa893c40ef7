// A stream of small chip models flowing into the packer along three way points. Once started it runs until
// its object is deactivated, whatever the stocks; a stream re-activated later starts again at the packer's
// next delivery.
//   { "type": "Obj_BaoZhuang", "MyPointNode_List": ["/PointManager/.../EqCompontent_打包机_0包装流点0", ...]
//   }
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"

class EqCompontent_打包机;

class Obj_BaoZhuang : public GameBehaviour {
  public:
    static constexpr const char* kItemPool = "Obj_ChipItem";

    eng::Handle<EqCompontent_打包机> MyeqCompontent;
    std::vector<eng::Handle<eng::GameObject>> MyPointNode_List;
    std::vector<eng::Vec3> MyPath_List;
    eng::RoutineHandle FakerItemCortine;

    void Init(EqCompontent_打包机* owner);
    // Starts the stream when the stream's parent is active and no stream runs.
    void StarItemCreatCortine();
    void StopItemCreatCortine();
    // The chip variant for the owner: "EqCompontent_打包机_k" gives k (0..6), any other name 0.
    int ItemVariant() const;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;

  private:
    eng::Routine ItemCreatCortine();

    std::vector<std::string> pointPaths_;
};
