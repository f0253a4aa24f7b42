// The block the turn loop hands through the engine to every interaction and
// to the group member check. The engine passes it on untouched.
#pragma once

#include "kvn.h"

class Character;

struct InteractionParam {
  Character* initiator; // for a group: the leader's character; null without a next action
  Group* group;         // the acting group, or null when one character acts
  Action* action;       // the step being executed
};
