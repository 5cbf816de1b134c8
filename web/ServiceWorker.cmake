# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker (sw.js) from sw.js.in with a digest of the site's files, so that every
# change of the site is a change of the worker. Run by web/CMakeLists.txt:
#   cmake -DIN=sw.js.in -DOUT=site/sw.js -DFILES="a|b|..." -P ServiceWorker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(_digests "")
foreach(file IN LISTS FILES)
  file(SHA256 ${file} _digest)
  string(APPEND _digests ${_digest})
endforeach()
string(SHA256 _site ${_digests})
string(SUBSTRING ${_site} 0 16 ZARVENTO_SITE_DIGEST)
configure_file(${IN} ${OUT} @ONLY)
