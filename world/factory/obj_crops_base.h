// A pooled product object: a washed potato, a peeled cob, a portion of wheat, a handful of chips, a bag. It
// only carries its load (CurValue) from one machine to the next, its running path move and its looks: level
// models "ObjModel/Lv0".."Lv6" that grow with the spawning machine's skill, optionally with the parts of the
// top model scattered at random. The spawning machine places, loads and moves it and returns it to its pool
// on arrival.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/pool_obj.h"
#include "world/factory/creat_template_name.h"

namespace eng {
class GameObject;
}

class Obj_CropsBase : public PoolObj {
  public:
    static constexpr int kModelLevels = 7;

    // The running path move; killed when the object is recycled.
    eng::Tween DoPathTweener;
    // "ObjModel/Lv0" .. "ObjModel/Lv6" (index = level); empty entries where the template lacks one.
    std::vector<eng::Handle<eng::GameObject>> ModelList;
    CropCurState CurState = CropCurState::StateA;
    // Units of goods carried; credited to the receiver on arrival.
    float CurValue = 0;
    // Models 0 up to this level are shown.
    int InCurLevelShow = 0;
    // Template setting: scatter the parts of the top level model at random.
    bool BoolNeedRanDomShow = false;

    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;

    // Sets the level shown and re-shows the level models.
    void Init(int level);
    // Shows the model of CurState only.
    virtual void ChangeModel();
    virtual void ChangeModelByLevel();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void FindModels();
};

// Templates without behaviour of their own; the class names are the pool names.
class Obj_Potato_StateA : public Obj_CropsBase {};
class Obj_Corn_StateA : public Obj_CropsBase {};
class Obj_Wheat_StateA : public Obj_CropsBase {};
class Obj_Potato_StateB : public Obj_CropsBase {};
class Obj_Corn_StateB : public Obj_CropsBase {};
// Display heaps of the raw crops; no code spawns them.
class Obj_Potato : public Obj_CropsBase {};
class Obj_Corn : public Obj_CropsBase {};
class Obj_Wheat : public Obj_CropsBase {};
