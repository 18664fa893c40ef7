/*
 * Registers the component and defines its routine, which logs first and then waits.
 */
#include "world/factory/creat_line.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(CreatLine, "CreatLine")

eng::Routine CreatLine::CreatCortine() {
    eng::Log::Info("开始生产");
    co_await eng::WaitForSeconds(1);
}
