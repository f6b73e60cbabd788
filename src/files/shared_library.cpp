/*
 * Opens a library on construction and looks up functions, recording any lookup that fails.
 */
#include "files/shared_library.h"

#include <dlfcn.h>

namespace em5 {

SharedLibrary::SharedLibrary(const std::string& soname) : handle_(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void* SharedLibrary::address(const char* name) {
  void* const found = handle_ ? ::dlsym(handle_, name) : nullptr;
  // One miss stays recorded, so foundAll stays false afterwards.
  missed_ = missed_ || found == nullptr;
  return found;
}

}  // namespace em5
