/*
 * Stores the opener's record, then leaves the rest of the offer to its base classes.
 */
#include "offers/page_ad_no_diamond.h"

#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_NoDiamond, "Page_Ad_NoDiamond")

void Page_Ad_NoDiamond::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_NoDiamondData>(data);
    Page_AdBase::OnInit(data);
}
