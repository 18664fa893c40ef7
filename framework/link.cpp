#include "framework/link.h"

#include "engine/core/log.h"

namespace {
// Links are inline variables of several headers; this list exists before the first of them is made.
std::vector<const LinkBase*>& AllLinks() {
    static std::vector<const LinkBase*> links;
    return links;
}
}  // namespace

LinkBase::LinkBase(const char* name, Need need) : name_(name), need_(need) {
    AllLinks().push_back(this);
}

std::vector<std::string> LinkBase::MissingRequired() {
    std::vector<std::string> missing;
    for (const LinkBase* link : AllLinks())
        if (link->need() == Need::Required && !link->Provided()) missing.emplace_back(link->name());
    return missing;
}

void LinkBase::WarnEmpty() const {
    eng::Log::Warning(std::string("未连接: ") + name_);
}
