// GCC 12 reports an overlapping copy of an impossible size (some 2^63 bytes)
// when a short text is assigned to a std::string and the assignment is
// inlined (GCC bug 105329). No such copy exists. The warning follows the
// inlining and is not silenced at the statement, so it is silenced around
// the functions where GCC reports it, and only for GCC.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define EM5_BEGIN_GCC_RESTRICT_FALSE_POSITIVE \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define EM5_END_GCC_RESTRICT_FALSE_POSITIVE _Pragma("GCC diagnostic pop")
#else
#define EM5_BEGIN_GCC_RESTRICT_FALSE_POSITIVE
#define EM5_END_GCC_RESTRICT_FALSE_POSITIVE
#endif
