// The interaction functions: what an action the engine decided on does to the
// world. The engine finds them by these exported names (the function labels of
// the action definitions) in the kvtest program. Each returns non-zero when the
// action took place as its initiator meant. The engine calls them as ActionFn,
// so each takes the block as the untyped pointer that type has.
#pragma once

#include "core/interaction_param.h"

extern "C" {
// Bodies, items and groups.
int Leave(void* param);
int Attack(void* param);
int NonLethalAttack(void* param);
int GroupNonLethalAttack(void* param);
int TakeItem(void* param);
int Steal(void* param);
int GiveItem(void* param);
int GatherGang(void* param);
// Words.
int Statement(void* param);
int Request(void* param);
int Deal(void* param);
int Tease(void* param);
int Threat(void* param);
}

namespace kvtest {

// The killing attack of a group (action 7 with a group acting).
int GroupAttack(InteractionParam* param);

// The action definitions of the knock-down and of the killing attack: the
// only two a party can carry out together.
constexpr unsigned short kKnockDownActionId = 3;
constexpr unsigned short kKillActionId = 7;

} // namespace kvtest
