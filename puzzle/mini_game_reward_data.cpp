/*
 * Reads and writes the saved flag directly, so the table record holds no copy.
 */
#include "puzzle/mini_game_reward_data.h"

#include "framework/saved_value.h"

bool MiniGameRewardData::IsGet() const {
    return saved::GetFlag("MiniGameRewardBox" + ID);
}
void MiniGameRewardData::SetIsGet(bool value) const {
    saved::SetFlag("MiniGameRewardBox" + ID, value);
}
