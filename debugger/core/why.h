// "Why?": what a character follows now, how its last step went, and every
// goal and strategy its last scan tried, each with the first reason it failed
// or the plan it led to. The windows and the terminal show the same tree.
#pragma once

#include "trace/explanation.h"

class Character;

namespace kvtest {

// Against `target` only, when it is not null.
kvn::trace::Explanation ExplainWhy(Character& who, Character* target);

} // namespace kvtest
