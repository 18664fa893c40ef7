// A field's crop columns and their regrowth: the digger hides the plants of a column as it digs it, and 40 s
// of game time after it finished the column every plant shows again.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class BuildingBase;
class CropField_Item;

class CropFieldManager : public eng::Component {
  public:
    static constexpr float kRegrowSeconds = 40;

    // Index = column number, the digger's numbering.
    std::vector<eng::Handle<CropField_Item>> AllCropField_Item_List;
    BuildingBase* MyBuildBase() const;

    // Collects the columns (inactive included, scene order) and the building on this object.
    void Init();
    // Column i grows back after kRegrowSeconds; several pending regrowths of a column each run on their own.
    void CropFieldItem_GrowUp(int column);

  private:
    eng::Routine GrowUp(int column);
    eng::Handle<BuildingBase> myBuildBase_;
};
