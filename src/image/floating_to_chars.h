// Floating-point std::to_chars, which libc++ before 14 (emscripten's) lacks.
// em5::to_chars is the standard library's where it has one; elsewhere the
// same texts written by {fmt}: the shortest form that reads back as the
// value, and the fixed and scientific forms to a precision, always in the
// "C" locale's form.
#pragma once

#include <charconv>

namespace em5 {

namespace fmt_chars {

std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, float value);
// `format` is fixed or scientific.
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);

}  // namespace fmt_chars

#if defined(__cpp_lib_to_chars)
using std::to_chars;
#else
using fmt_chars::to_chars;
#endif

}  // namespace em5
