/*
 * Registers the crop column component and loads its two numbers from the scene fields, after the
 * base class has read its own.
 */
#include "world/factory/crop_field_item.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(CropField_Item, "CropField_Item")

void CropField_Item::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    eng::ReadField(fields, "HideNum", HideNum);
    eng::ReadField(fields, "ShowNum", ShowNum);
}
