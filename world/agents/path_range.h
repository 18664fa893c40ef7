// Navigation graph numbers of the map: a move sets the agent's graph mask to the single bit of its graph.
#pragma once

enum class PathRange : int {
    运输车路径 = 0,
    土豆运输车内部路径 = 1,
    小麦运输车内部路径 = 2,
    玉米运输车内部路径 = 3,
    叉车路径 = 4,
    火车 = 5,
    员工 = 6,
};
