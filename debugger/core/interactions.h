// The interaction functions: what an action the engine decided on does to the
// world. The engine finds them by these exported names (the function labels of
// the action definitions) in the kvtest program. Each returns non-zero when the
// action took place as its initiator meant.
#pragma once

#include "core/interaction_param.h"

extern "C" {
// Bodies, items and groups.
int Leave(InteractionParam* param);
int Attack(InteractionParam* param);
int NonLethalAttack(InteractionParam* param);
int GroupNonLethalAttack(InteractionParam* param);
int TakeItem(InteractionParam* param);
int Steal(InteractionParam* param);
int GiveItem(InteractionParam* param);
int GatherGang(InteractionParam* param);
// Words.
int Statement(InteractionParam* param);
int Request(InteractionParam* param);
int Deal(InteractionParam* param);
int Tease(InteractionParam* param);
int Threat(InteractionParam* param);
}

namespace kvtest {

// The killing attack of a group (action 7 with a group acting).
int GroupAttack(InteractionParam* param);

// The action definitions of the knock-down and of the killing attack: the
// only two a party can carry out together.
constexpr unsigned short kKnockDownActionId = 3;
constexpr unsigned short kKillActionId = 7;

} // namespace kvtest
