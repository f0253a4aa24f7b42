// The check the engine runs before a group in members-selection mode takes
// in a candidate: the user decides.
#pragma once

namespace kvtest {

int ConfirmMember(void* param);

} // namespace kvtest
