# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker (sw.js) from sw.js.in with the list of the site's files it keeps (the
# one list is web/CMakeLists.txt's) and a digest of them, so that every change of the site is a
# change of the worker. Run by web/CMakeLists.txt:
#   cmake -DIN=sw.js.in -DOUT=site/sw.js -DSITE=site -DFILES="site/a|site/b|..." -P ServiceWorker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(_digests "")
set(ZARVENTO_SITE_FILES "'./'")  # the site's address itself, which is index.html
foreach(file IN LISTS FILES)
  file(SHA256 ${file} _digest)
  string(APPEND _digests ${_digest})
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${SITE} OUTPUT_VARIABLE _relative)
  string(APPEND ZARVENTO_SITE_FILES ", '${_relative}'")
endforeach()
string(SHA256 _site ${_digests})
string(SUBSTRING ${_site} 0 16 ZARVENTO_SITE_DIGEST)
configure_file(${IN} ${OUT} @ONLY)
