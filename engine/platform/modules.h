// Loadable modules: the engine library itself, the host program and the
// calling modules named in the parameter table.
#pragma once

#include <string>

namespace kvn::platform {

// Handle of the module that holds the engine code (module 0).
void* EngineModule();

// Loads a module by file name or path. A module whose file name is already
// loaded in the process (the main program included, with or without an
// ".exe" suffix) is referenced instead of loaded again. Null on failure.
void* LoadModule(const char* name);

// Why the last LoadModule that failed did fail, in the system's words.
std::string LastModuleError();

// Finds a function the module itself exports, by its export name; null when
// absent, and when the name is only found in a library the module uses.
void* FindExport(void* module, const char* name);

// Releases a handle returned by LoadModule or EngineModule.
void UnloadModule(void* module);

} // namespace kvn::platform
