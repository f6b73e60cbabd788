// A shared library opened by its name when a command first needs it, rather
// than linked: a library that few commands use (libxlsxwriter for the
// workbooks, OpenSSL's libcrypto for a fleet scan's digests) would otherwise
// be loaded and relocated at the start of every command, a third of the CPU
// time of a command that reads one file.
#pragma once

#include <string>

namespace em5 {

class SharedLibrary {
 public:
  // Opens the library `soname` with all its functions bound at once; it
  // stays loaded until the process ends.
  explicit SharedLibrary(const std::string& soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The library's function `name` as a pointer to `Function` (the type the
  // library's own header declares it with); nullptr when the library or the
  // function is missing.
  template <class Function>
  Function* function(const char* name) {
    return reinterpret_cast<Function*>(address(name));
  }
  // Whether the library was opened and had every function asked for.
  bool foundAll() const { return handle_ != nullptr && !missed_; }

 private:
  void* address(const char* name);

  void* handle_;
  bool missed_ = false;
};

}  // namespace em5
