/*
 * Supplies the name tables through which the generic enum helpers translate pool templates and
 * product stages to and from text. Each table pairs an enum value with its spelling, and the
 * EnumEntries specialisations at the end expose the tables as spans. A new enum member needs a row
 * here as well as its declaration, or the helpers have no name for it.
 */
#include "world/factory/creat_template_name.h"

#include <array>

namespace {
// Rows follow the enum values: the two crops are 0 and 1, seven chips with three stages each fill
// 2 to 22, and seven bags fill 23 to 29, which makes 30. The size is written out, so it has to
// grow with the rows: an extra row alone does not compile, while a size too large leaves blank
// entries at the end.
constexpr std::array<EnumEntry<CreatTemplateName>, 30> kTemplateNames{{
    {CreatTemplateName::Obj_Potato_StateB, "Obj_Potato_StateB"},
    {CreatTemplateName::Obj_Corn_StateB, "Obj_Corn_StateB"},
    {CreatTemplateName::Obj_Chip1_StateA, "Obj_Chip1_StateA"},
    {CreatTemplateName::Obj_Chip1_StateB, "Obj_Chip1_StateB"},
    {CreatTemplateName::Obj_Chip1_StateC, "Obj_Chip1_StateC"},
    {CreatTemplateName::Obj_Chip2_StateA, "Obj_Chip2_StateA"},
    {CreatTemplateName::Obj_Chip2_StateB, "Obj_Chip2_StateB"},
    {CreatTemplateName::Obj_Chip2_StateC, "Obj_Chip2_StateC"},
    {CreatTemplateName::Obj_Chip3_StateA, "Obj_Chip3_StateA"},
    {CreatTemplateName::Obj_Chip3_StateB, "Obj_Chip3_StateB"},
    {CreatTemplateName::Obj_Chip3_StateC, "Obj_Chip3_StateC"},
    {CreatTemplateName::Obj_Chip4_StateA, "Obj_Chip4_StateA"},
    {CreatTemplateName::Obj_Chip4_StateB, "Obj_Chip4_StateB"},
    {CreatTemplateName::Obj_Chip4_StateC, "Obj_Chip4_StateC"},
    {CreatTemplateName::Obj_Chip5_StateA, "Obj_Chip5_StateA"},
    {CreatTemplateName::Obj_Chip5_StateB, "Obj_Chip5_StateB"},
    {CreatTemplateName::Obj_Chip5_StateC, "Obj_Chip5_StateC"},
    {CreatTemplateName::Obj_Chip6_StateA, "Obj_Chip6_StateA"},
    {CreatTemplateName::Obj_Chip6_StateB, "Obj_Chip6_StateB"},
    {CreatTemplateName::Obj_Chip6_StateC, "Obj_Chip6_StateC"},
    {CreatTemplateName::Obj_Chip7_StateA, "Obj_Chip7_StateA"},
    {CreatTemplateName::Obj_Chip7_StateB, "Obj_Chip7_StateB"},
    {CreatTemplateName::Obj_Chip7_StateC, "Obj_Chip7_StateC"},
    {CreatTemplateName::Obj_ChipBag1_StateA, "Obj_ChipBag1_StateA"},
    {CreatTemplateName::Obj_ChipBag2_StateA, "Obj_ChipBag2_StateA"},
    {CreatTemplateName::Obj_ChipBag3_StateA, "Obj_ChipBag3_StateA"},
    {CreatTemplateName::Obj_ChipBag4_StateA, "Obj_ChipBag4_StateA"},
    {CreatTemplateName::Obj_ChipBag5_StateA, "Obj_ChipBag5_StateA"},
    {CreatTemplateName::Obj_ChipBag6_StateA, "Obj_ChipBag6_StateA"},
    {CreatTemplateName::Obj_ChipBag7_StateA, "Obj_ChipBag7_StateA"},
}};
// Seven stages, numbered 0 to 6 in the enum; the size here follows the same rule as above.
constexpr std::array<EnumEntry<CropCurState>, 7> kStateNames{{
    {CropCurState::StateA, "StateA"},
    {CropCurState::StateB, "StateB"},
    {CropCurState::StateC, "StateC"},
    {CropCurState::StateD, "StateD"},
    {CropCurState::StateE, "StateE"},
    {CropCurState::StateF, "StateF"},
    {CropCurState::StateG, "StateG"},
}};
}  // namespace

// The span only views the table. The table lives as long as the program, so callers may keep the
// span without copying it.
template <>
std::span<const EnumEntry<CreatTemplateName>> EnumEntries<CreatTemplateName>() {
    return kTemplateNames;
}

template <>
std::span<const EnumEntry<CropCurState>> EnumEntries<CropCurState>() {
    return kStateNames;
}
