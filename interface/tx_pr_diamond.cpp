#include "interface/tx_pr_diamond.h"

#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(TX_Pr_diamond, "TX_Pr_diamond")
