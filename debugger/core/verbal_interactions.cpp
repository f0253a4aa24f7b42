// The verbal interactions. Until their wording, acceptance and promises are
// written, they behave like the default action function, so that actions
// bound to these labels still run and report.
#include "core/default_action.h"
#include "core/interactions.h"

extern "C" {

int Statement(InteractionParam* param) { return kvtest::DefaultAction(param); }
int Request(InteractionParam* param) { return kvtest::DefaultAction(param); }
int Deal(InteractionParam* param) { return kvtest::DefaultAction(param); }
int Tease(InteractionParam* param) { return kvtest::DefaultAction(param); }
int Threat(InteractionParam* param) { return kvtest::DefaultAction(param); }

} // extern "C"
