// A bag of chips: a thin shape while empty, a fat one once the line-end station has filled it, and the
// production line's flavour printed on both (a texture offset taken from the chip album when the bag is made,
// so a bag already made keeps its flavour).
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "framework/record_ids.h"
#include "world/factory/obj_crops_base.h"

class Obj_ChipBagBase : public Obj_CropsBase {
  public:
    eng::Handle<eng::GameObject> Transform_Thin;
    eng::Handle<eng::GameObject> Transform_Fat;
    // The scale pulse the station runs on the bag.
    eng::Tween DoScaleTweener;

    void OnCreate(const std::string& poolName) override;
    void RecycleSelf(bool includeChild) override;
    // Hides the thin shape and shows the fat one.
    void ChangeFat();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void ResolveShapes();

  private:
    std::string thinPath_, fatPath_;
};

class Obj_ChipBagBase_StateA : public Obj_ChipBagBase {
  public:
    // Template setting: the production line the bag belongs to.
    ::EquipmentID EquipmentID = ::EquipmentID::流水线0;

    void OnCreate(const std::string& poolName) override;
    void Deserialize(const nlohmann::json& fields) override;

    // Texture offset u of the flavour shown on the bag's shapes (as last set).
    float FlavourU() const { return flavourU_; }

  private:
    float flavourU_ = 0;
};

class Obj_ChipBag1_StateA : public Obj_ChipBagBase_StateA {};
// Line 2's bags lie flat, each at its own small yaw.
class Obj_ChipBag2_StateA : public Obj_ChipBagBase_StateA {
  public:
    void OnCreate(const std::string& poolName) override;
};
class Obj_ChipBag3_StateA : public Obj_ChipBagBase_StateA {};
class Obj_ChipBag4_StateA : public Obj_ChipBagBase_StateA {};
class Obj_ChipBag5_StateA : public Obj_ChipBagBase_StateA {};
class Obj_ChipBag6_StateA : public Obj_ChipBagBase_StateA {};
class Obj_ChipBag7_StateA : public Obj_ChipBagBase_StateA {};
