# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer builds (clang): every target of the project instrumented for coverage, with
# AddressSanitizer and UndefinedBehaviorSanitizer; the targets in fuzz/ link libFuzzer itself.
option(ZARVENTO_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(ZARVENTO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZARVENTO_FUZZ needs clang (the \"fuzz\" preset sets it)")
  endif()
  set(_zarvento_fuzz_san -fsanitize=address,undefined,float-cast-overflow
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zarvento_options INTERFACE -fsanitize=fuzzer-no-link ${_zarvento_fuzz_san})
  target_link_options(zarvento_options INTERFACE ${_zarvento_fuzz_san})
endif()
