/*
 * Gives generic code the members and names of fourteen id enums as data. Each enum has a constexpr
 * table of value and name pairs, private to this source file, and a specialisation of EnumEntries
 * that returns a view of it; a caller picks the table through the template argument alone. The
 * tables are constant-initialised and do not change, so there is no order of calls to keep, and
 * static initialisers elsewhere can read them too. A member added to an enum shows up in
 * EnumEntries only once its table has an entry for it.
 */
#include "framework/record_ids.h"

#include <array>

namespace {
// The array size is written out by hand. One entry too many does not compile, but a size too large
// would leave blank entries at the end, so change the count together with the list: here None plus
// five places makes 6.
constexpr std::array<EnumEntry<BuildingID>, 6> kBuildingIDNames{{
    {BuildingID::None, "None"},
    {BuildingID::土豆田, "土豆田"},
    {BuildingID::小麦田, "小麦田"},
    {BuildingID::玉米田, "玉米田"},
    {BuildingID::办公室, "办公室"},
    {BuildingID::加工区, "加工区"},
}};
}  // namespace
// A full specialisation is an ordinary function and not implicitly inline, so its body stands in
// one source file; in a header included by several files it would be defined more than once and
// break the link.
template <>
std::span<const EnumEntry<BuildingID>> EnumEntries<BuildingID>() {
    // The array turns into a pointer and a length without copying. It lives as long as the
    // program, so a caller may keep the view.
    return kBuildingIDNames;
}

namespace {
// None, four 设施 entries, the lines 流水线0 to 流水线6, four machines and 叉车处: 1 + 4 + 7 + 4 + 1 = 17.
// The lines count from 0 here, while ResearchID counts its lines from 1 to 7. The fields run 土豆,
// 小麦, 玉米 here but 土豆, 玉米, 小麦 in the EquipSkillID table, so relate the two by name and not by
// position.
constexpr std::array<EnumEntry<EquipmentID>, 17> kEquipmentIDNames{{
    {EquipmentID::None, "None"},
    {EquipmentID::土豆田设施, "土豆田设施"},
    {EquipmentID::小麦田设施, "小麦田设施"},
    {EquipmentID::玉米田设施, "玉米田设施"},
    {EquipmentID::办公室设施, "办公室设施"},
    {EquipmentID::流水线0, "流水线0"},
    {EquipmentID::流水线1, "流水线1"},
    {EquipmentID::流水线2, "流水线2"},
    {EquipmentID::流水线3, "流水线3"},
    {EquipmentID::流水线4, "流水线4"},
    {EquipmentID::流水线5, "流水线5"},
    {EquipmentID::流水线6, "流水线6"},
    {EquipmentID::土豆清洗装置, "土豆清洗装置"},
    {EquipmentID::大麦碾粉装置, "大麦碾粉装置"},
    {EquipmentID::玉米清洗装置, "玉米清洗装置"},
    {EquipmentID::刮皮机器, "刮皮机器"},
    {EquipmentID::叉车处, "叉车处"},
}};
}  // namespace
// The Chinese names are plain string literals, so their bytes follow the compiler's execution
// character set; a build that changed it would no longer match the same text stored in another
// encoding.
template <>
std::span<const EnumEntry<EquipmentID>> EnumEntries<EquipmentID>() {
    return kEquipmentIDNames;
}

namespace {
// None takes position 0, then come three fields with four skills each (1 to 12), seven lines with
// six each (13 to 54), three transport skills (55 to 57), four machine efficiencies (58 to 61) and
// seven product prices (62 to 68). Line n, skill k, both from 0, stands at 13 + 6n + k: 流水线3打包数量
// has n = 3 and k = 3, which gives 34. These are positions in the table; the enum's own numbers
// are set where it is declared.
constexpr std::array<EnumEntry<EquipSkillID>, 69> kEquipSkillIDNames{{
    {EquipSkillID::None, "None"},
    {EquipSkillID::挖土豆车效率, "挖土豆车效率"},
    {EquipSkillID::挖土豆车容量, "挖土豆车容量"},
    {EquipSkillID::土豆田运输车数量, "土豆田运输车数量"},
    {EquipSkillID::土豆田运输车速度, "土豆田运输车速度"},
    {EquipSkillID::挖玉米车效率, "挖玉米车效率"},
    {EquipSkillID::挖玉米车容量, "挖玉米车容量"},
    {EquipSkillID::玉米田运输车数量, "玉米田运输车数量"},
    {EquipSkillID::玉米田运输车速度, "玉米田运输车速度"},
    {EquipSkillID::挖小麦车效率, "挖小麦车效率"},
    {EquipSkillID::挖小麦车容量, "挖小麦车容量"},
    {EquipSkillID::小麦田运输车数量, "小麦田运输车数量"},
    {EquipSkillID::小麦田运输车速度, "小麦田运输车速度"},
    {EquipSkillID::流水线0切片机容量, "流水线0切片机容量"},
    {EquipSkillID::流水线0油炸台容量, "流水线0油炸台容量"},
    {EquipSkillID::流水线0煤气罐效率, "流水线0煤气罐效率"},
    {EquipSkillID::流水线0打包数量, "流水线0打包数量"},
    {EquipSkillID::流水线0打包效率, "流水线0打包效率"},
    {EquipSkillID::流水线0站台容量, "流水线0站台容量"},
    {EquipSkillID::流水线1切片机容量, "流水线1切片机容量"},
    {EquipSkillID::流水线1油炸台容量, "流水线1油炸台容量"},
    {EquipSkillID::流水线1煤气罐效率, "流水线1煤气罐效率"},
    {EquipSkillID::流水线1打包数量, "流水线1打包数量"},
    {EquipSkillID::流水线1打包效率, "流水线1打包效率"},
    {EquipSkillID::流水线1站台容量, "流水线1站台容量"},
    {EquipSkillID::流水线2切片机容量, "流水线2切片机容量"},
    {EquipSkillID::流水线2油炸台容量, "流水线2油炸台容量"},
    {EquipSkillID::流水线2煤气罐效率, "流水线2煤气罐效率"},
    {EquipSkillID::流水线2打包数量, "流水线2打包数量"},
    {EquipSkillID::流水线2打包效率, "流水线2打包效率"},
    {EquipSkillID::流水线2站台容量, "流水线2站台容量"},
    {EquipSkillID::流水线3切片机容量, "流水线3切片机容量"},
    {EquipSkillID::流水线3油炸台容量, "流水线3油炸台容量"},
    {EquipSkillID::流水线3煤气罐效率, "流水线3煤气罐效率"},
    {EquipSkillID::流水线3打包数量, "流水线3打包数量"},
    {EquipSkillID::流水线3打包效率, "流水线3打包效率"},
    {EquipSkillID::流水线3站台容量, "流水线3站台容量"},
    {EquipSkillID::流水线4切片机容量, "流水线4切片机容量"},
    {EquipSkillID::流水线4油炸台容量, "流水线4油炸台容量"},
    {EquipSkillID::流水线4煤气罐效率, "流水线4煤气罐效率"},
    {EquipSkillID::流水线4打包数量, "流水线4打包数量"},
    {EquipSkillID::流水线4打包效率, "流水线4打包效率"},
    {EquipSkillID::流水线4站台容量, "流水线4站台容量"},
    {EquipSkillID::流水线5切片机容量, "流水线5切片机容量"},
    {EquipSkillID::流水线5油炸台容量, "流水线5油炸台容量"},
    {EquipSkillID::流水线5煤气罐效率, "流水线5煤气罐效率"},
    {EquipSkillID::流水线5打包数量, "流水线5打包数量"},
    {EquipSkillID::流水线5打包效率, "流水线5打包效率"},
    {EquipSkillID::流水线5站台容量, "流水线5站台容量"},
    {EquipSkillID::流水线6切片机容量, "流水线6切片机容量"},
    {EquipSkillID::流水线6油炸台容量, "流水线6油炸台容量"},
    {EquipSkillID::流水线6煤气罐效率, "流水线6煤气罐效率"},
    {EquipSkillID::流水线6打包数量, "流水线6打包数量"},
    {EquipSkillID::流水线6打包效率, "流水线6打包效率"},
    {EquipSkillID::流水线6站台容量, "流水线6站台容量"},
    {EquipSkillID::加工区运输车数量, "加工区运输车数量"},
    {EquipSkillID::叉车速度, "叉车速度"},
    {EquipSkillID::叉车容量, "叉车容量"},
    {EquipSkillID::土豆清洗装置效率, "土豆清洗装置效率"},
    {EquipSkillID::玉米清洗装置效率, "玉米清洗装置效率"},
    {EquipSkillID::大麦碾粉装置效率, "大麦碾粉装置效率"},
    {EquipSkillID::刮皮机器效率, "刮皮机器效率"},
    {EquipSkillID::产品1价格, "产品1价格"},
    {EquipSkillID::产品2价格, "产品2价格"},
    {EquipSkillID::产品3价格, "产品3价格"},
    {EquipSkillID::产品4价格, "产品4价格"},
    {EquipSkillID::产品5价格, "产品5价格"},
    {EquipSkillID::产品6价格, "产品6价格"},
    {EquipSkillID::产品7价格, "产品7价格"},
}};
}  // namespace
template <>
std::span<const EnumEntry<EquipSkillID>> EnumEntries<EquipSkillID>() {
    // The length of 69 counts None. It comes first in each table of this file, so a loop over the
    // real members can start at position 1 and here visits 68; a new table has to keep None first
    // for that to hold.
    return kEquipSkillIDNames;
}

namespace {
// Seven groups of ten follow None. Item n of group s stands at (s - 1) * 10 + n, so Chip3_4 is at
// 24 and Chip7_10 at 70, the last of 71. With three entries to a row, a group need not start on a
// new row: Chip2_1 closes the fourth.
constexpr std::array<EnumEntry<AlbumID>, 71> kAlbumIDNames{{
    {AlbumID::None, "None"},         {AlbumID::Chip1_1, "Chip1_1"},   {AlbumID::Chip1_2, "Chip1_2"},
    {AlbumID::Chip1_3, "Chip1_3"},   {AlbumID::Chip1_4, "Chip1_4"},   {AlbumID::Chip1_5, "Chip1_5"},
    {AlbumID::Chip1_6, "Chip1_6"},   {AlbumID::Chip1_7, "Chip1_7"},   {AlbumID::Chip1_8, "Chip1_8"},
    {AlbumID::Chip1_9, "Chip1_9"},   {AlbumID::Chip1_10, "Chip1_10"}, {AlbumID::Chip2_1, "Chip2_1"},
    {AlbumID::Chip2_2, "Chip2_2"},   {AlbumID::Chip2_3, "Chip2_3"},   {AlbumID::Chip2_4, "Chip2_4"},
    {AlbumID::Chip2_5, "Chip2_5"},   {AlbumID::Chip2_6, "Chip2_6"},   {AlbumID::Chip2_7, "Chip2_7"},
    {AlbumID::Chip2_8, "Chip2_8"},   {AlbumID::Chip2_9, "Chip2_9"},   {AlbumID::Chip2_10, "Chip2_10"},
    {AlbumID::Chip3_1, "Chip3_1"},   {AlbumID::Chip3_2, "Chip3_2"},   {AlbumID::Chip3_3, "Chip3_3"},
    {AlbumID::Chip3_4, "Chip3_4"},   {AlbumID::Chip3_5, "Chip3_5"},   {AlbumID::Chip3_6, "Chip3_6"},
    {AlbumID::Chip3_7, "Chip3_7"},   {AlbumID::Chip3_8, "Chip3_8"},   {AlbumID::Chip3_9, "Chip3_9"},
    {AlbumID::Chip3_10, "Chip3_10"}, {AlbumID::Chip4_1, "Chip4_1"},   {AlbumID::Chip4_2, "Chip4_2"},
    {AlbumID::Chip4_3, "Chip4_3"},   {AlbumID::Chip4_4, "Chip4_4"},   {AlbumID::Chip4_5, "Chip4_5"},
    {AlbumID::Chip4_6, "Chip4_6"},   {AlbumID::Chip4_7, "Chip4_7"},   {AlbumID::Chip4_8, "Chip4_8"},
    {AlbumID::Chip4_9, "Chip4_9"},   {AlbumID::Chip4_10, "Chip4_10"}, {AlbumID::Chip5_1, "Chip5_1"},
    {AlbumID::Chip5_2, "Chip5_2"},   {AlbumID::Chip5_3, "Chip5_3"},   {AlbumID::Chip5_4, "Chip5_4"},
    {AlbumID::Chip5_5, "Chip5_5"},   {AlbumID::Chip5_6, "Chip5_6"},   {AlbumID::Chip5_7, "Chip5_7"},
    {AlbumID::Chip5_8, "Chip5_8"},   {AlbumID::Chip5_9, "Chip5_9"},   {AlbumID::Chip5_10, "Chip5_10"},
    {AlbumID::Chip6_1, "Chip6_1"},   {AlbumID::Chip6_2, "Chip6_2"},   {AlbumID::Chip6_3, "Chip6_3"},
    {AlbumID::Chip6_4, "Chip6_4"},   {AlbumID::Chip6_5, "Chip6_5"},   {AlbumID::Chip6_6, "Chip6_6"},
    {AlbumID::Chip6_7, "Chip6_7"},   {AlbumID::Chip6_8, "Chip6_8"},   {AlbumID::Chip6_9, "Chip6_9"},
    {AlbumID::Chip6_10, "Chip6_10"}, {AlbumID::Chip7_1, "Chip7_1"},   {AlbumID::Chip7_2, "Chip7_2"},
    {AlbumID::Chip7_3, "Chip7_3"},   {AlbumID::Chip7_4, "Chip7_4"},   {AlbumID::Chip7_5, "Chip7_5"},
    {AlbumID::Chip7_6, "Chip7_6"},   {AlbumID::Chip7_7, "Chip7_7"},   {AlbumID::Chip7_8, "Chip7_8"},
    {AlbumID::Chip7_9, "Chip7_9"},   {AlbumID::Chip7_10, "Chip7_10"},
}};
}  // namespace
// Callers get the entries in table order. Sorting the names as text would change it, since
// "Chip1_10" comes before "Chip1_2".
template <>
std::span<const EnumEntry<AlbumID>> EnumEntries<AlbumID>() {
    return kAlbumIDNames;
}

namespace {
// None, 51 flavourings, 饮料1 to 饮料10 and then 花生酱 make 63. Drink n stands at 51 + n, so 饮料10 is at
// 61, and 花生酱 follows at 62, apart from the other flavourings. Some names are close or contain one
// another: 黑胡椒粉 and 黑椒粉 are separate members, and 醋粉 is also the end of 苹果醋粉 and 巴沙米克醋粉, so a name
// has to be compared whole.
constexpr std::array<EnumEntry<FlavoringID>, 63> kFlavoringIDNames{{
    {FlavoringID::None, "None"},
    {FlavoringID::食用盐, "食用盐"},
    {FlavoringID::蒜粉, "蒜粉"},
    {FlavoringID::黑胡椒粉, "黑胡椒粉"},
    {FlavoringID::醋粉, "醋粉"},
    {FlavoringID::苹果醋粉, "苹果醋粉"},
    {FlavoringID::海盐粉, "海盐粉"},
    {FlavoringID::烧烤粉, "烧烤粉"},
    {FlavoringID::烟熏味粉, "烟熏味粉"},
    {FlavoringID::甜辣酱粉, "甜辣酱粉"},
    {FlavoringID::意大利香料粉, "意大利香料粉"},
    {FlavoringID::复合调味料粉, "复合调味料粉"},
    {FlavoringID::特制香料粉, "特制香料粉"},
    {FlavoringID::老湾调味料, "老湾调味料"},
    {FlavoringID::红糖粉, "红糖粉"},
    {FlavoringID::甜味剂粉, "甜味剂粉"},
    {FlavoringID::黑椒粉, "黑椒粉"},
    {FlavoringID::牛排粉, "牛排粉"},
    {FlavoringID::花菜粉, "花菜粉"},
    {FlavoringID::香料粉, "香料粉"},
    {FlavoringID::岛屿风味粉, "岛屿风味粉"},
    {FlavoringID::洋葱粉, "洋葱粉"},
    {FlavoringID::辣椒粉, "辣椒粉"},
    {FlavoringID::柠檬粉, "柠檬粉"},
    {FlavoringID::辣椒籽, "辣椒籽"},
    {FlavoringID::番茄汁, "番茄汁"},
    {FlavoringID::芝士粉, "芝士粉"},
    {FlavoringID::薄荷粉, "薄荷粉"},
    {FlavoringID::脱水马铃薯粉, "脱水马铃薯粉"},
    {FlavoringID::柠檬皮粉, "柠檬皮粉"},
    {FlavoringID::切达奶酪粉, "切达奶酪粉"},
    {FlavoringID::青柠粉, "青柠粉"},
    {FlavoringID::海苔粉, "海苔粉"},
    {FlavoringID::海藻粉, "海藻粉"},
    {FlavoringID::蔬菜粉, "蔬菜粉"},
    {FlavoringID::黄油, "黄油"},
    {FlavoringID::鸡肉粉, "鸡肉粉"},
    {FlavoringID::大葱粉, "大葱粉"},
    {FlavoringID::紫薯, "紫薯"},
    {FlavoringID::肉桂粉, "肉桂粉"},
    {FlavoringID::墨西哥辣椒粉, "墨西哥辣椒粉"},
    {FlavoringID::柠檬草粉, "柠檬草粉"},
    {FlavoringID::酸奶, "酸奶"},
    {FlavoringID::植物油粉, "植物油粉"},
    {FlavoringID::蜂蜜粉, "蜂蜜粉"},
    {FlavoringID::巴沙米克醋粉, "巴沙米克醋粉"},
    {FlavoringID::橄榄油粉, "橄榄油粉"},
    {FlavoringID::蟹腿肉粉, "蟹腿肉粉"},
    {FlavoringID::黄芥末, "黄芥末"},
    {FlavoringID::莳萝粉, "莳萝粉"},
    {FlavoringID::泡菜粉, "泡菜粉"},
    {FlavoringID::小龙虾粉, "小龙虾粉"},
    {FlavoringID::饮料1, "饮料1"},
    {FlavoringID::饮料2, "饮料2"},
    {FlavoringID::饮料3, "饮料3"},
    {FlavoringID::饮料4, "饮料4"},
    {FlavoringID::饮料5, "饮料5"},
    {FlavoringID::饮料6, "饮料6"},
    {FlavoringID::饮料7, "饮料7"},
    {FlavoringID::饮料8, "饮料8"},
    {FlavoringID::饮料9, "饮料9"},
    {FlavoringID::饮料10, "饮料10"},
    {FlavoringID::花生酱, "花生酱"},
}};
}  // namespace
template <>
std::span<const EnumEntry<FlavoringID>> EnumEntries<FlavoringID>() {
    return kFlavoringIDNames;
}

namespace {
// Seven line yields and nine single effects follow None: 1 + 7 + 9 = 17. The yield of line n
// stands at position n, so 流水线7收益 is at 7. 叉车速度 is a name in the EquipSkillID table as well, so
// the text alone does not tell which enum is meant; the type asked for does.
constexpr std::array<EnumEntry<ResearchID>, 17> kResearchIDNames{{
    {ResearchID::None, "None"},
    {ResearchID::流水线1收益, "流水线1收益"},
    {ResearchID::流水线2收益, "流水线2收益"},
    {ResearchID::流水线3收益, "流水线3收益"},
    {ResearchID::流水线4收益, "流水线4收益"},
    {ResearchID::流水线5收益, "流水线5收益"},
    {ResearchID::流水线6收益, "流水线6收益"},
    {ResearchID::流水线7收益, "流水线7收益"},
    {ResearchID::运输车速度, "运输车速度"},
    {ResearchID::叉车速度, "叉车速度"},
    {ResearchID::叉车装货速度, "叉车装货速度"},
    {ResearchID::研究花费, "研究花费"},
    {ResearchID::freecash奖励, "freecash奖励"},
    {ResearchID::卡车加速时间, "卡车加速时间"},
    {ResearchID::叉车加速时间, "叉车加速时间"},
    {ResearchID::双倍收益时间, "双倍收益时间"},
    {ResearchID::图鉴收益, "图鉴收益"},
}};
}  // namespace
template <>
std::span<const EnumEntry<ResearchID>> EnumEntries<ResearchID>() {
    return kResearchIDNames;
}

namespace {
// None fills position 0, so staff_n stands at n and staff_12 is the last of 13. "staff_1" is also
// the beginning of "staff_10", "staff_11" and "staff_12", so a prefix match would not be enough.
constexpr std::array<EnumEntry<StaffID>, 13> kStaffIDNames{{
    {StaffID::None, "None"},
    {StaffID::staff_1, "staff_1"},
    {StaffID::staff_2, "staff_2"},
    {StaffID::staff_3, "staff_3"},
    {StaffID::staff_4, "staff_4"},
    {StaffID::staff_5, "staff_5"},
    {StaffID::staff_6, "staff_6"},
    {StaffID::staff_7, "staff_7"},
    {StaffID::staff_8, "staff_8"},
    {StaffID::staff_9, "staff_9"},
    {StaffID::staff_10, "staff_10"},
    {StaffID::staff_11, "staff_11"},
    {StaffID::staff_12, "staff_12"},
}};
}  // namespace
template <>
std::span<const EnumEntry<StaffID>> EnumEntries<StaffID>() {
    return kStaffIDNames;
}

namespace {
// None and task_1 to task_150 make 151. With three entries to a row, each row starts at a multiple
// of three: task_99 opens one, and task_150 stands alone in the last. The numbers have no leading
// zeros, so a name built from a number must read task_7 and not task_007.
constexpr std::array<EnumEntry<TaskID>, 151> kTaskIDNames{{
    {TaskID::None, "None"},         {TaskID::task_1, "task_1"},     {TaskID::task_2, "task_2"},
    {TaskID::task_3, "task_3"},     {TaskID::task_4, "task_4"},     {TaskID::task_5, "task_5"},
    {TaskID::task_6, "task_6"},     {TaskID::task_7, "task_7"},     {TaskID::task_8, "task_8"},
    {TaskID::task_9, "task_9"},     {TaskID::task_10, "task_10"},   {TaskID::task_11, "task_11"},
    {TaskID::task_12, "task_12"},   {TaskID::task_13, "task_13"},   {TaskID::task_14, "task_14"},
    {TaskID::task_15, "task_15"},   {TaskID::task_16, "task_16"},   {TaskID::task_17, "task_17"},
    {TaskID::task_18, "task_18"},   {TaskID::task_19, "task_19"},   {TaskID::task_20, "task_20"},
    {TaskID::task_21, "task_21"},   {TaskID::task_22, "task_22"},   {TaskID::task_23, "task_23"},
    {TaskID::task_24, "task_24"},   {TaskID::task_25, "task_25"},   {TaskID::task_26, "task_26"},
    {TaskID::task_27, "task_27"},   {TaskID::task_28, "task_28"},   {TaskID::task_29, "task_29"},
    {TaskID::task_30, "task_30"},   {TaskID::task_31, "task_31"},   {TaskID::task_32, "task_32"},
    {TaskID::task_33, "task_33"},   {TaskID::task_34, "task_34"},   {TaskID::task_35, "task_35"},
    {TaskID::task_36, "task_36"},   {TaskID::task_37, "task_37"},   {TaskID::task_38, "task_38"},
    {TaskID::task_39, "task_39"},   {TaskID::task_40, "task_40"},   {TaskID::task_41, "task_41"},
    {TaskID::task_42, "task_42"},   {TaskID::task_43, "task_43"},   {TaskID::task_44, "task_44"},
    {TaskID::task_45, "task_45"},   {TaskID::task_46, "task_46"},   {TaskID::task_47, "task_47"},
    {TaskID::task_48, "task_48"},   {TaskID::task_49, "task_49"},   {TaskID::task_50, "task_50"},
    {TaskID::task_51, "task_51"},   {TaskID::task_52, "task_52"},   {TaskID::task_53, "task_53"},
    {TaskID::task_54, "task_54"},   {TaskID::task_55, "task_55"},   {TaskID::task_56, "task_56"},
    {TaskID::task_57, "task_57"},   {TaskID::task_58, "task_58"},   {TaskID::task_59, "task_59"},
    {TaskID::task_60, "task_60"},   {TaskID::task_61, "task_61"},   {TaskID::task_62, "task_62"},
    {TaskID::task_63, "task_63"},   {TaskID::task_64, "task_64"},   {TaskID::task_65, "task_65"},
    {TaskID::task_66, "task_66"},   {TaskID::task_67, "task_67"},   {TaskID::task_68, "task_68"},
    {TaskID::task_69, "task_69"},   {TaskID::task_70, "task_70"},   {TaskID::task_71, "task_71"},
    {TaskID::task_72, "task_72"},   {TaskID::task_73, "task_73"},   {TaskID::task_74, "task_74"},
    {TaskID::task_75, "task_75"},   {TaskID::task_76, "task_76"},   {TaskID::task_77, "task_77"},
    {TaskID::task_78, "task_78"},   {TaskID::task_79, "task_79"},   {TaskID::task_80, "task_80"},
    {TaskID::task_81, "task_81"},   {TaskID::task_82, "task_82"},   {TaskID::task_83, "task_83"},
    {TaskID::task_84, "task_84"},   {TaskID::task_85, "task_85"},   {TaskID::task_86, "task_86"},
    {TaskID::task_87, "task_87"},   {TaskID::task_88, "task_88"},   {TaskID::task_89, "task_89"},
    {TaskID::task_90, "task_90"},   {TaskID::task_91, "task_91"},   {TaskID::task_92, "task_92"},
    {TaskID::task_93, "task_93"},   {TaskID::task_94, "task_94"},   {TaskID::task_95, "task_95"},
    {TaskID::task_96, "task_96"},   {TaskID::task_97, "task_97"},   {TaskID::task_98, "task_98"},
    {TaskID::task_99, "task_99"},   {TaskID::task_100, "task_100"}, {TaskID::task_101, "task_101"},
    {TaskID::task_102, "task_102"}, {TaskID::task_103, "task_103"}, {TaskID::task_104, "task_104"},
    {TaskID::task_105, "task_105"}, {TaskID::task_106, "task_106"}, {TaskID::task_107, "task_107"},
    {TaskID::task_108, "task_108"}, {TaskID::task_109, "task_109"}, {TaskID::task_110, "task_110"},
    {TaskID::task_111, "task_111"}, {TaskID::task_112, "task_112"}, {TaskID::task_113, "task_113"},
    {TaskID::task_114, "task_114"}, {TaskID::task_115, "task_115"}, {TaskID::task_116, "task_116"},
    {TaskID::task_117, "task_117"}, {TaskID::task_118, "task_118"}, {TaskID::task_119, "task_119"},
    {TaskID::task_120, "task_120"}, {TaskID::task_121, "task_121"}, {TaskID::task_122, "task_122"},
    {TaskID::task_123, "task_123"}, {TaskID::task_124, "task_124"}, {TaskID::task_125, "task_125"},
    {TaskID::task_126, "task_126"}, {TaskID::task_127, "task_127"}, {TaskID::task_128, "task_128"},
    {TaskID::task_129, "task_129"}, {TaskID::task_130, "task_130"}, {TaskID::task_131, "task_131"},
    {TaskID::task_132, "task_132"}, {TaskID::task_133, "task_133"}, {TaskID::task_134, "task_134"},
    {TaskID::task_135, "task_135"}, {TaskID::task_136, "task_136"}, {TaskID::task_137, "task_137"},
    {TaskID::task_138, "task_138"}, {TaskID::task_139, "task_139"}, {TaskID::task_140, "task_140"},
    {TaskID::task_141, "task_141"}, {TaskID::task_142, "task_142"}, {TaskID::task_143, "task_143"},
    {TaskID::task_144, "task_144"}, {TaskID::task_145, "task_145"}, {TaskID::task_146, "task_146"},
    {TaskID::task_147, "task_147"}, {TaskID::task_148, "task_148"}, {TaskID::task_149, "task_149"},
    {TaskID::task_150, "task_150"},
}};
}  // namespace
// Getting the view costs the same for 151 entries as for one, but a plain search through it by
// name may have to walk them all.
template <>
std::span<const EnumEntry<TaskID>> EnumEntries<TaskID>() {
    return kTaskIDNames;
}

namespace {
// None plus ten numbered activities. 任务活动10 has two digits, so the number cannot be read from the
// last character alone.
constexpr std::array<EnumEntry<TaskActivityID>, 11> kTaskActivityIDNames{{
    {TaskActivityID::None, "None"},
    {TaskActivityID::任务活动1, "任务活动1"},
    {TaskActivityID::任务活动2, "任务活动2"},
    {TaskActivityID::任务活动3, "任务活动3"},
    {TaskActivityID::任务活动4, "任务活动4"},
    {TaskActivityID::任务活动5, "任务活动5"},
    {TaskActivityID::任务活动6, "任务活动6"},
    {TaskActivityID::任务活动7, "任务活动7"},
    {TaskActivityID::任务活动8, "任务活动8"},
    {TaskActivityID::任务活动9, "任务活动9"},
    {TaskActivityID::任务活动10, "任务活动10"},
}};
}  // namespace
template <>
std::span<const EnumEntry<TaskActivityID>> EnumEntries<TaskActivityID>() {
    return kTaskActivityIDNames;
}

namespace {
// None plus daily_1 to daily_7, at positions 1 to 7. An eighth reward needs the enum member, its
// entry here and a size of 9 together.
constexpr std::array<EnumEntry<DailyRewardID>, 8> kDailyRewardIDNames{{
    {DailyRewardID::None, "None"},
    {DailyRewardID::daily_1, "daily_1"},
    {DailyRewardID::daily_2, "daily_2"},
    {DailyRewardID::daily_3, "daily_3"},
    {DailyRewardID::daily_4, "daily_4"},
    {DailyRewardID::daily_5, "daily_5"},
    {DailyRewardID::daily_6, "daily_6"},
    {DailyRewardID::daily_7, "daily_7"},
}};
}  // namespace
template <>
std::span<const EnumEntry<DailyRewardID>> EnumEntries<DailyRewardID>() {
    return kDailyRewardIDNames;
}

namespace {
// None and four rewards make 5, with online_n at position n.
constexpr std::array<EnumEntry<OnlineRewardID>, 5> kOnlineRewardIDNames{{
    {OnlineRewardID::None, "None"},
    {OnlineRewardID::online_1, "online_1"},
    {OnlineRewardID::online_2, "online_2"},
    {OnlineRewardID::online_3, "online_3"},
    {OnlineRewardID::online_4, "online_4"},
}};
}  // namespace
template <>
std::span<const EnumEntry<OnlineRewardID>> EnumEntries<OnlineRewardID>() {
    return kOnlineRewardIDNames;
}

namespace {
// Unlike the numbered ids, these names do not show their place in the table: 磁铁 is at 1 and 刷新 at
// 5.
constexpr std::array<EnumEntry<MiniGamePropID>, 6> kMiniGamePropIDNames{{
    {MiniGamePropID::None, "None"},
    {MiniGamePropID::磁铁, "磁铁"},
    {MiniGamePropID::插槽, "插槽"},
    {MiniGamePropID::灯泡, "灯泡"},
    {MiniGamePropID::撤回, "撤回"},
    {MiniGamePropID::刷新, "刷新"},
}};
}  // namespace
// The span is a small view returned by value, and its const entries keep callers from changing the
// table.
template <>
std::span<const EnumEntry<MiniGamePropID>> EnumEntries<MiniGamePropID>() {
    return kMiniGamePropIDNames;
}

namespace {
// The rewards stand at each fifth level from 5 to 105, so the one for level L is at position L /
// 5: level_35 is at 7 and level_105 at 21, the last of 22. A level in between, such as 12, has no
// entry, so a name built from an arbitrary level number may not be found.
constexpr std::array<EnumEntry<MiniGameRewardID>, 22> kMiniGameRewardIDNames{{
    {MiniGameRewardID::None, "None"},           {MiniGameRewardID::level_5, "level_5"},
    {MiniGameRewardID::level_10, "level_10"},   {MiniGameRewardID::level_15, "level_15"},
    {MiniGameRewardID::level_20, "level_20"},   {MiniGameRewardID::level_25, "level_25"},
    {MiniGameRewardID::level_30, "level_30"},   {MiniGameRewardID::level_35, "level_35"},
    {MiniGameRewardID::level_40, "level_40"},   {MiniGameRewardID::level_45, "level_45"},
    {MiniGameRewardID::level_50, "level_50"},   {MiniGameRewardID::level_55, "level_55"},
    {MiniGameRewardID::level_60, "level_60"},   {MiniGameRewardID::level_65, "level_65"},
    {MiniGameRewardID::level_70, "level_70"},   {MiniGameRewardID::level_75, "level_75"},
    {MiniGameRewardID::level_80, "level_80"},   {MiniGameRewardID::level_85, "level_85"},
    {MiniGameRewardID::level_90, "level_90"},   {MiniGameRewardID::level_95, "level_95"},
    {MiniGameRewardID::level_100, "level_100"}, {MiniGameRewardID::level_105, "level_105"},
}};
}  // namespace
// The number in a name is the level and not the position: reading the 35 of level_35 as an index
// would run past the end of the 22 entries.
template <>
std::span<const EnumEntry<MiniGameRewardID>> EnumEntries<MiniGameRewardID>() {
    return kMiniGameRewardIDNames;
}

namespace {
// Holds None alone. The view then has one entry instead of being empty, so code that walks the
// enum works as for the others and meets no real item.
constexpr std::array<EnumEntry<BuildingItemID>, 1> kBuildingItemIDNames{{
    {BuildingItemID::None, "None"},
}};
}  // namespace
// Without this specialisation, a use with BuildingItemID would fall back to the primary template,
// or fail to link if that has no body.
template <>
std::span<const EnumEntry<BuildingItemID>> EnumEntries<BuildingItemID>() {
    return kBuildingItemIDNames;
}
