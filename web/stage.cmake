# cmake -DSOURCE=web -DBUILT=dir -DOUT=build/web -P stage.cmake
# Copies the page's files and the built game into OUT, and writes the service worker with a
# cache name made from their contents, so a new build replaces the cached copy.
file(MAKE_DIRECTORY ${OUT})
set(STATIC index.html page.js manifest.webmanifest)
set(_hashes)
foreach(_file IN LISTS STATIC)
  configure_file(${SOURCE}/${_file} ${OUT}/${_file} COPYONLY)
  file(SHA256 ${OUT}/${_file} _h)
  list(APPEND _hashes ${_h})
endforeach()
foreach(_file jaywalk.js jaywalk.wasm)
  configure_file(${BUILT}/${_file} ${OUT}/${_file} COPYONLY)
  file(SHA256 ${OUT}/${_file} _h)
  list(APPEND _hashes ${_h})
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 JAYWALK_CACHE_VERSION)
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
