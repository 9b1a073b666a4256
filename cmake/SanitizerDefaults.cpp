// Runtime options that every program of a sanitized build starts with (Modules.cmake adds this
// file to them); ASAN_OPTIONS still overrides any of them.
//
// intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 (and LLVM before 17) takes a
// thread's dynamic TLS block that starts 16 bytes past a page boundary for one that carries the
// header of a glibc older than 2.25, and reads a start and a length out of the allocator's own
// bytes in front of it. The leak check at exit then scans that made-up range and its tracer dies
// ("Tracer caught signal 11"), after every test has passed. Mesa's driver threads hold such
// blocks, and where they land moves with every allocation before them, so the failure came and
// went with the build's path, the core count and a warm shader cache. Without the interception
// the blocks are plain heap blocks, reached through the thread's vector of them, and still
// scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
