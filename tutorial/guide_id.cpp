/*
 * Pairs each GuideID value with its name as text and hands the table out through the EnumEntries
 * specialization.
 */
#include "tutorial/guide_id.h"

#include <array>

namespace {
constexpr std::array<EnumEntry<GuideID>, kGuideIDCount> kGuideIDNames{{
    {GuideID::新手引导, "新手引导"},
    {GuideID::员工引导, "员工引导"},
    {GuideID::订单引导, "订单引导"},
    {GuideID::运输车加速广告引导, "运输车加速广告引导"},
    {GuideID::睡眠陷阱引导, "睡眠陷阱引导"},
    {GuideID::任务活动引导, "任务活动引导"},
    {GuideID::小游戏引导, "小游戏引导"},
    {GuideID::玉米地解锁引导, "玉米地解锁引导"},
    {GuideID::磁铁道具引导, "磁铁道具引导"},
    {GuideID::槽位道具引导, "槽位道具引导"},
    {GuideID::灯泡道具引导, "灯泡道具引导"},
    {GuideID::撤回道具引导, "撤回道具引导"},
    {GuideID::刷新道具引导, "刷新道具引导"},
    {GuideID::仓库引导, "仓库引导"},
    {GuideID::仓库弱引导, "仓库弱引导"},
    {GuideID::小游戏首次过关引导, "小游戏首次过关引导"},
}};
}  // namespace

template <>
std::span<const EnumEntry<GuideID>> EnumEntries<GuideID>() {
    // The span points into an array of static storage, so it stays valid after the call returns.
    return kGuideIDNames;
}
