/*
 * Sizes a RectTransform to what the LayoutGroup on the same object prefers, separately for each
 * axis.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
// A missing or non-string field leaves the mode alone; any string other than "preferredSize" means
// Unconstrained.
void ReadFit(const nlohmann::json& fields, const char* name, ContentSizeFitter::FitMode& out) {
    if (auto it = fields.find(name); it != fields.end() && it->is_string())
        out = it->get<std::string>() == "preferredSize" ? ContentSizeFitter::FitMode::PreferredSize
                                                        : ContentSizeFitter::FitMode::Unconstrained;
}
}  // namespace

void ContentSizeFitter::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadFit(fields, "horizontalFit", horizontalFit);
    ReadFit(fields, "verticalFit", verticalFit);
}

void ContentSizeFitter::Fit() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* group = gameObject()->GetComponent<LayoutGroup>();
    // Without a rect or an enabled group there is no size to take, so the rect stays as it is.
    if (!rt || !group || !group->enabled()) return;
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, group->PreferredSize(0));
    // Asked for only after the width has been set, so the order of these two lines matters to a
    // height that depends on width.
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, group->PreferredSize(1));
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ContentSizeFitter, "ContentSizeFitter")
