/*
 * Reads the main executable's path from the /proc/self/exe link and derives the directory from
 * that path.
 */
#include "platform/program_directory.h"

#include <unistd.h>

#include <climits>

namespace kvn::platform {

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink writes no terminator, so the returned length bounds the string.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

std::string ProgramDirectory() {
  std::string file = ProgramPath();
  std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return {};
  return file.substr(0, slash + 1);
}

} // namespace kvn::platform
