# cmake -DSOURCE=web -DBUILT=dir -DOUT=build/web -DNOTICES="LICENSE;THIRD-PARTY.md" -P stage.cmake
# Copies the page's files and the built game into OUT, with the licence and the notices as one
# text file, and writes the service worker with a cache name made from their contents, so a new
# build replaces the cached copy.
file(MAKE_DIRECTORY ${OUT})
set(_hashes)
foreach(_file jaywalk.js jaywalk.wasm)
  configure_file(${BUILT}/${_file} ${OUT}/${_file} COPYONLY)
  file(SHA256 ${OUT}/${_file} _h)
  list(APPEND _hashes ${_h})
endforeach()
# The page shows the wasm's download against its real size: a compressed response's length
# counts the compressed bytes.
file(SIZE ${OUT}/jaywalk.wasm JAYWALK_WASM_BYTES)
configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
foreach(_file access.js page.js manifest.webmanifest)
  configure_file(${SOURCE}/${_file} ${OUT}/${_file} COPYONLY)
endforeach()
set(_notices "")
foreach(_file IN LISTS NOTICES)
  file(READ ${_file} _text)
  string(APPEND _notices "${_text}\n\n")
endforeach()
file(WRITE ${OUT}/notices.txt.new "${_notices}")
file(COPY_FILE ${OUT}/notices.txt.new ${OUT}/notices.txt ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/notices.txt.new)
foreach(_file index.html access.js page.js manifest.webmanifest notices.txt)
  file(SHA256 ${OUT}/${_file} _h)
  list(APPEND _hashes ${_h})
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 JAYWALK_CACHE_VERSION)
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
