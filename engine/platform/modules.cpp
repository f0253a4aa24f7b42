/*
 * Maps module names to dlopen handles, comparing names by their base file name with any case of
 * ".exe" dropped. A name matching the main program yields the program's global handle, and an
 * object already mapped is referenced with RTLD_NOLOAD. Only when neither applies is the file
 * loaded. Failures leave a message for LastModuleError, and FindExport accepts a symbol only when
 * it is defined in the module's own link map.
 */
#include "platform/modules.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

#include "platform/program_directory.h"

namespace kvn::platform {
namespace {

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExeSuffix(const std::string& name) {
  // Needs more than four characters, so a bare ".exe" stays as it is; OR with 0x20 lowercases only
  // the copied suffix, so "GAME.EXE" becomes "GAME".
  if (name.size() > 4) {
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix) c = static_cast<char>(c | 0x20);
    if (suffix == ".exe") return name.substr(0, name.size() - 4);
  }
  return name;
}

std::string MainProgramName() { return WithoutExeSuffix(BaseName(ProgramPath())); }

constexpr const char* kNoModuleName = "the parameter record names no module";
constexpr const char* kNotLoaded = "the module could not be loaded";

struct LoadedSearch {
  std::string wanted;
  std::string found;
};

// Callback for dl_iterate_phdr: returning 1 stops the walk at the first loaded object whose base
// name matches, and entries without a name are skipped.
int MatchLoadedObject(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<LoadedSearch*>(data);
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  if (WithoutExeSuffix(BaseName(info->dlpi_name)) == search->wanted) {
    search->found = info->dlpi_name;
    return 1;
  }
  return 0;
}

std::string& ModuleError() {
  static std::string error;
  return error;
}

} // namespace

void* EngineModule() {
  Dl_info info{};
  // Asks the loader which file holds this very function's code.
  if (!dladdr(reinterpret_cast<void*>(&EngineModule), &info) || !info.dli_fname) return nullptr;
  // The engine may be linked into the main program itself (static builds).
  if (WithoutExeSuffix(BaseName(info.dli_fname)) == MainProgramName())
    return dlopen(nullptr, RTLD_NOW);
  // RTLD_NOLOAD only adds a reference to the library already mapped, a reference that UnloadModule
  // must drop.
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

void* LoadModule(const char* name) {
  if (!name || !*name) {
    ModuleError() = kNoModuleName;
    return nullptr;
  }
  std::string wanted = WithoutExeSuffix(BaseName(name));
  // Checked first because the main program's entry in the loaded-object list carries no name to
  // match.
  if (wanted == MainProgramName()) return dlopen(nullptr, RTLD_NOW);
  LoadedSearch search{wanted, {}};
  if (dl_iterate_phdr(MatchLoadedObject, &search) && !search.found.empty()) {
    if (void* handle = dlopen(search.found.c_str(), RTLD_NOW | RTLD_NOLOAD)) return handle;
  }
  // When nothing loaded matches, the name as given is passed to dlopen, which applies its own
  // search rules.
  void* handle = dlopen(name, RTLD_NOW);
  if (!handle) {
    const char* error = dlerror();
    // A success leaves the stored message alone, so it always describes the last failure.
    ModuleError() = error ? error : kNotLoaded;
  }
  return handle;
}

std::string LastModuleError() { return ModuleError(); }

void* FindExport(void* module, const char* name) {
  if (!module || !name || !*name) return nullptr;
  void* symbol = dlsym(module, name);
  if (!symbol) return nullptr;
  // The loader also searches the libraries the module depends on (the C
  // library, the engine itself): what it finds there is not the module's.
  link_map* own = nullptr;
  link_map* holder = nullptr;
  Dl_info info{};
  // The symbol is kept only when the link map of the object that defines it is the module's own
  // link map.
  if (dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 ||
      !dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP))
    return nullptr;
  return holder == own ? symbol : nullptr;
}

void UnloadModule(void* module) {
  if (module) dlclose(module);
}

} // namespace kvn::platform
