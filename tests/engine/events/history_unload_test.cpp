// The engine's history must go with the library: once it is unloaded nothing
// refers to the history's logs any more, so a registry that was not destroyed
// shows up as a leak when this program ends.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kvn.h"

namespace {

using GetHistoryAddressFn = EventsRegistry* (*)();
// A member function called through its exported symbol: on this ABI the
// object is passed as the first argument.
using RegisterFn = int (*)(EventsRegistry*, unsigned short, unsigned short, unsigned short,
                           unsigned short, unsigned char);

template <typename Fn>
Fn Export(void* library, const char* symbol) {
  return reinterpret_cast<Fn>(dlsym(library, symbol));
}

TEST(HistoryUnload, UnloadingTheLibraryDestroysTheHistory) {
  void* library = dlopen(KVN_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto getHistoryAddress = Export<GetHistoryAddressFn>(library, "_Z17GetHistoryAddressv");
  auto registerEvent = Export<RegisterFn>(library, "_ZN14EventsRegistry8RegisterEtttth");
  ASSERT_NE(getHistoryAddress, nullptr);
  ASSERT_NE(registerEvent, nullptr);

  EventsRegistry* history = getHistoryAddress();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->logCount, 0) << "the history starts empty";
  for (unsigned short initiator = 1; initiator <= 3; ++initiator) {
    ASSERT_NE(registerEvent(history, initiator, 10, 20, 0, 1), 0);
  }
  EXPECT_EQ(history->logCount, 3);

  ASSERT_EQ(dlclose(library), 0) << dlerror();
  EXPECT_EQ(dlopen(KVN_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr)
      << "the library stayed loaded, so its history was not put to the test";
}

} // namespace
