// The process-wide heap for objects handed to the host. A block may carry a
// finalizer that destroys the object in it, so that GlobalFree releases an
// action together with everything the action owns.
#pragma once

#include <cstddef>

namespace kvn::platform {

using Finalizer = void (*)(void* object);

// Zero-filled block, or null when memory runs out.
void* GlobalAllocZeroed(std::size_t size, Finalizer finalizer = nullptr);

// Runs the block's finalizer and frees it. False for a block this heap did not give.
bool GlobalRelease(void* block);

} // namespace kvn::platform
