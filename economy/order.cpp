/*
 * Draws a random train order from the player's facility skills and built lines. The constructor
 * picks a hardness, sizes the order, has GetOrderDatas choose the lines, and takes the total
 * reward from those lines or from the hardness. Skills are read at that moment only, so an
 * existing order keeps its amounts and prices when a skill rises later.
 */
#include "economy/order.h"

#include <algorithm>
#include <random>

#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/user_data.h"
#include "world/factory/equip_skill_data.h"

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
// [lo, hiExclusive)
int Range(int lo, int hiExclusive) {
    // The distribution includes both ends, hence the -1: Range(1, 4) gives 1, 2 or 3. lo must be
    // below hiExclusive.
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(Rng());
}

// A skill that is not found counts as 0, which leads to an order of no chips or a price of 0.
double SkillValue(EquipSkillID id) {
    const EquipSkillData* skill = GameEntry::Data().GetEquipSkillData(id);
    return skill ? skill->curValue() : 0;
}

int SkillLevel(EquipSkillID id) {
    const EquipSkillData* skill = GameEntry::Data().GetEquipSkillData(id);
    return skill ? skill->CurLevel() : 0;
}

// The product price of those chips: 产品1价格 (20062) for Line1 up to 产品7价格 (20068) for Line7.
double ChipsPrice(ChipsType type) {
    const int k = int(type);
    if (k < 1 || k > 7) return 0;
    // Relies on the seven price IDs being consecutive: Line3 reads 20062 + 3 - 1 = 20064.
    return SkillValue(EquipSkillID(int(EquipSkillID::产品1价格) + k - 1));
}

double LineReward(OrderType type, int hardLevel, ChipsType chips) {
    switch (type) {
        case OrderType::Money:
            return ChipsPrice(chips) * (hardLevel == 1 ? 1.5 : hardLevel == 2 ? 2.0 : 3.0);
        case OrderType::Diamond:
            return hardLevel == 1 ? 3 : hardLevel == 2 ? 4 : 5;
        case OrderType::Box:
            return 1;
        default:
            return 0;
    }
}
}  // namespace

Order::Order(::OrderType type) : OrderType(type) {
    // The capacity is cut to a whole number before multiplying: level 3 and capacity 20.9 give 3 x
    // 20 = 60. Hardness 2 then makes the size 60 x 3 = 180.
    const int baseSize = SkillLevel(EquipSkillID::加工区运输车数量) * int(SkillValue(EquipSkillID::叉车容量));
    const int hardLevel = Range(1, 4);
    const int size = baseSize * (hardLevel + 1);
    OrderDatas = GetOrderDatas(hardLevel, type, size);
    switch (type) {
        case ::OrderType::Money:
            // Money lines hold a price per chip, so two lines of 90 chips at 20 each pay 3600.
            for (const OrderData& line : OrderDatas) Reward += line.Reward * line.ChipsNum;
            break;
        case ::OrderType::Diamond:
            // Gives 3, 4 or 5, the same figure each diamond line carries. Summing the lines would
            // count it twice.
            Reward = hardLevel + 2;
            break;
        case ::OrderType::Box:
            Reward = 1;
            break;
        default:
            break;
    }
}

float Order::Progress() const {
    int done = 0, asked = 0;
    for (const OrderData& line : OrderDatas) {
        done += line.CompleteNum;
        asked += line.ChipsNum;
    }
    // Lines that ask for nothing are delivered already: they must neither give NaN nor hold the order back.
    if (!OrderDatas.empty() && asked <= 0) return 1.0f;
    return float(done) / float(asked);
}

std::vector<OrderData> Order::GetOrderDatas(int hardLevel, ::OrderType type, int capacity) const {
    std::vector<OrderData> lines;
    const int highestLine = GameEntry::GameData().GetInt(UserData::CurCreatLineNum, 0);
    // With one line built there is a single index to draw, and the search for two different ones
    // below would never end.
    if (highestLine < 1) {
        lines.emplace_back(ChipsType::Line1, capacity, LineReward(type, hardLevel, ChipsType::Line1));
        return lines;
    }
    std::vector<int> taken;
    for (int n = 0; n < 2; ++n) {
        int index;
        // Redraws until the index is new. A highestLine of 3 draws from 0 to 3, which is Line1 to
        // Line4.
        do index = Range(0, highestLine + 1);
        while (std::find(taken.begin(), taken.end(), index) != taken.end());
        taken.push_back(index);
        const auto chips = ChipsType(index + 1);
        // Integer halving drops an odd chip: a capacity of 15 asks for 7 on each line, 14 in all.
        lines.emplace_back(chips, capacity / 2, LineReward(type, hardLevel, chips));
    }
    return lines;
}
