# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler options shared by every target, as INTERFACE libraries that targets link to.

# Warnings are errors where the presets say so (both do); a plain configure only warns.
option(ZARVENTO_WERROR "Treat compiler warnings as errors" OFF)
option(ZARVENTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(zarvento_options INTERFACE)
target_compile_options(zarvento_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation
  # GCC's own; Clang knows none of them.
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wuseless-cast>)
if(ZARVENTO_WERROR)
  target_compile_options(zarvento_options INTERFACE -Werror)
endif()

if(ZARVENTO_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined" group, so it is named on its own.
  set(_zarvento_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
  target_compile_options(zarvento_options INTERFACE ${_zarvento_san})
  target_link_options(zarvento_options INTERFACE ${_zarvento_san})
endif()

# The project's own sources include each other from the top: "vector/TVettore.h".
target_include_directories(zarvento_options INTERFACE ${PROJECT_SOURCE_DIR})
