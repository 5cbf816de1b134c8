# SPDX-License-Identifier: GPL-3.0-or-later
# GNU MPFR, for the correctly rounded sine, cosine, arctangent and square root, as the imported
# target Zarvento::MPFR.
#
# By default the system's shared MPFR and GMP (Debian: libmpfr-dev, libgmp-dev). With
# ZARVENTO_MPFR_ROOT set, a static build installed under that prefix instead:
#   ${ZARVENTO_MPFR_ROOT}/include/mpfr.h, ${ZARVENTO_MPFR_ROOT}/lib/libmpfr.a, and
#   ${ZARVENTO_MPFR_ROOT}/lib/libgmp.a when that exists.
# An MPFR built on GMP's mini-gmp (ZARVENTO_MPFR_MINI_GMP=ON) has no libgmp: its users are
# compiled with MPFR_USE_MINI_GMP and find mini-gmp.h in ${ZARVENTO_MPFR_ROOT}/include.
set(ZARVENTO_MPFR_ROOT "" CACHE PATH "Prefix of a static MPFR build to use instead of the system's")
option(ZARVENTO_MPFR_MINI_GMP "The MPFR under ZARVENTO_MPFR_ROOT is built on mini-gmp" OFF)

if(NOT TARGET Zarvento::MPFR)
  add_library(Zarvento::MPFR INTERFACE IMPORTED GLOBAL)
  if(ZARVENTO_MPFR_ROOT)
    set(_zarvento_mpfr_include ${ZARVENTO_MPFR_ROOT}/include)
    set(_zarvento_mpfr_lib ${ZARVENTO_MPFR_ROOT}/lib/libmpfr.a)
    if(NOT EXISTS ${_zarvento_mpfr_include}/mpfr.h OR NOT EXISTS ${_zarvento_mpfr_lib})
      message(FATAL_ERROR "ZARVENTO_MPFR_ROOT=${ZARVENTO_MPFR_ROOT} has no include/mpfr.h "
                          "and lib/libmpfr.a")
    endif()
    set(_zarvento_mpfr_libs ${_zarvento_mpfr_lib})
    if(EXISTS ${ZARVENTO_MPFR_ROOT}/lib/libgmp.a)
      list(APPEND _zarvento_mpfr_libs ${ZARVENTO_MPFR_ROOT}/lib/libgmp.a)
    endif()
    set_target_properties(Zarvento::MPFR PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES ${_zarvento_mpfr_include}
      INTERFACE_LINK_LIBRARIES "${_zarvento_mpfr_libs}")
    if(ZARVENTO_MPFR_MINI_GMP)
      set_property(TARGET Zarvento::MPFR APPEND PROPERTY
        INTERFACE_COMPILE_DEFINITIONS MPFR_USE_MINI_GMP)
    endif()
  else()
    # The shared libraries, as Debian's policy asks of a package: the system keeps one copy, and
    # the package depends on it (dpkg-shlibdeps).
    find_path(ZARVENTO_MPFR_INCLUDE_DIR mpfr.h REQUIRED)
    find_path(ZARVENTO_GMP_INCLUDE_DIR gmp.h REQUIRED)
    find_library(ZARVENTO_MPFR_SHARED_LIBRARY NAMES libmpfr.so mpfr REQUIRED)
    find_library(ZARVENTO_GMP_SHARED_LIBRARY NAMES libgmp.so gmp REQUIRED)
    set_target_properties(Zarvento::MPFR PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${ZARVENTO_MPFR_INCLUDE_DIR};${ZARVENTO_GMP_INCLUDE_DIR}"
      INTERFACE_LINK_LIBRARIES "${ZARVENTO_MPFR_SHARED_LIBRARY};${ZARVENTO_GMP_SHARED_LIBRARY}")
  endif()
endif()
