// What agents and groups think, shown to the host through GetLastThought.
// Each %s is an attitude word or a strategy name.
#pragma once

namespace kvn {

// An agent alone.
inline constexpr char kThoughtNothingToDo[] =
    "I feel %s towards this person. Nothing I could or wanted to do with that. ";
inline constexpr char kThoughtTryStrategy[] = "I think I'll try %s on this person. ";
inline constexpr char kThoughtTryStrategyForItem[] =
    "I think I'll try %s to obtain an item in this person's possession. ";
inline constexpr char kThoughtFailureJump[] = "I can't do it like that. I must act another way... ";
inline constexpr char kThoughtPlanAbandoned[] =
    "I'll never be able to complete this plan. I better forget about it... ";

// An agent answering what was done to it.
inline constexpr char kThoughtRespond[] = "I must respond. I think I'll try %s on this person.";
inline constexpr char kThoughtAttitudeWorse[] =
    "I won't respond, but my attitude to this person became worse. It is now %s. ";
inline constexpr char kThoughtAttitudeImproved[] =
    "I won't respond, but my attitude to this person improved. It is now %s. ";
inline constexpr char kThoughtCurrentFeeling[] = "Currently I feel %s towards this person. ";

// A group.
inline constexpr char kThoughtGroupTryStrategy[] = "We'll try %s on this person. ";
inline constexpr char kThoughtGroupTryStrategyForItem[] =
    "We'll try %s to obtain an item in this person's possession. ";
inline constexpr char kThoughtGroupNothingToDo[] =
    "We feel %s towards this person. Nothing we could or wanted to do with that. ";
inline constexpr char kThoughtGroupFailureJump[] =
    "We can't do it like that. I must act another way... ";
inline constexpr char kThoughtGroupPlanAbandoned[] =
    "We'll never be able to complete this plan. No use to go on... ";
inline constexpr char kThoughtGroupComplete[] = "At last we can use our plan...";
inline constexpr char kThoughtGroupNewMember[] = "Our group got a new member";

} // namespace kvn
