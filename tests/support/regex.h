// <regex> for the tests. g++ 12 with the sanitizers warns that the std::function inside the
// states of libstdc++'s regex compiler "may be used uninitialized": the compiler's mistake in
// the library's own code (every member is set before it is read), so that header alone is read
// with the warning off.
#pragma once
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
