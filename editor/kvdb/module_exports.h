// The functions a calling module exports, read from its file without loading
// it: kvdb never runs a module's code.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace kvn::kvdb {

// The file the engine would load for a calling module named `name` (a
// parameter's PAR:DESCR) by a program whose tables lie in `folder`: a name
// with a folder in it as given, or relative to `folder`; a bare file name
// next to the tables, with or without an ".exe" suffix. Nothing when no
// such file exists.
std::optional<std::string> FindModuleFile(const std::string& folder, const std::string& name);

// The names of the functions and objects the file defines and exports (its
// dynamic symbol table); nothing when it is not a 64-bit little-endian ELF
// file whose tables lie within it.
std::optional<std::set<std::string>> ReadModuleExports(const std::string& path);

} // namespace kvn::kvdb
