// The sixteen tutorial guides. A member's name is part of its saved flag ("GuideID" + name) and the name of
// the guide's tree asset.
#pragma once

#include "framework/enum_names.h"

enum class GuideID : int {
    新手引导 = 0,
    员工引导 = 1,
    订单引导 = 2,
    运输车加速广告引导 = 3,
    睡眠陷阱引导 = 4,
    任务活动引导 = 5,
    小游戏引导 = 6,
    玉米地解锁引导 = 7,
    磁铁道具引导 = 8,
    槽位道具引导 = 9,
    灯泡道具引导 = 10,
    撤回道具引导 = 11,
    刷新道具引导 = 12,
    仓库引导 = 13,
    仓库弱引导 = 14,
    小游戏首次过关引导 = 15,
};

inline constexpr int kGuideIDCount = 16;

template <>
std::span<const EnumEntry<GuideID>> EnumEntries<GuideID>();
