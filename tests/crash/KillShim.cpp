// Loaded into the game (LD_PRELOAD) by scripts/crash-campaign: numbers every call that changes
// something in the data folder (a file made, opened for writing, written, flushed, truncated,
// renamed or removed; a folder made) and kills the process with SIGKILL just before the call
// whose number is JAYWALK_KILL_AT, so each kill lands at a known moment of a save. A write is
// two calls (the first part, then the rest, cut at JAYWALK_KILL_SPLIT of its length), so a kill
// can also fall inside one. With JAYWALK_KILL_TRACE set, each call is appended there as
// "<number> <call> <path>", which is how the campaign counts them. JAYWALK_KILL_DIR is the
// folder watched. With JAYWALK_KILL_KEEP set, every file that a rename puts in place in the
// folder is copied there under its name: the last save that finished, to compare the folder with
// after the kill.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct Watch {
    std::string folder;
    std::string keep;
    long killAt = 0;
    double split = 0.5;
    int trace = -1;
    std::atomic<long> step{0};
    std::mutex mutex;
    std::unordered_map<int, std::string> files;  // descriptors open on something in the folder

    Watch() {
        if (const char* folderText = getenv("JAYWALK_KILL_DIR")) folder = folderText;
        if (const char* keepText = getenv("JAYWALK_KILL_KEEP")) keep = keepText;
        if (const char* at = getenv("JAYWALK_KILL_AT")) killAt = atol(at);
        if (const char* part = getenv("JAYWALK_KILL_SPLIT")) split = atof(part);
        if (const char* path = getenv("JAYWALK_KILL_TRACE")) {
            using Open = int (*)(const char*, int, ...);
            const auto realOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
            trace = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        }
    }
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

bool Watched(const char* path) {
    const std::string& folder = TheWatch().folder;
    if (folder.empty() || !path) return false;
    return strncmp(path, folder.c_str(), folder.size()) == 0 &&
           (path[folder.size()] == '\0' || path[folder.size()] == '/');
}

std::string PathOf(int fd) {
    std::lock_guard<std::mutex> lock(TheWatch().mutex);
    const auto found = TheWatch().files.find(fd);
    return found == TheWatch().files.end() ? std::string() : found->second;
}

void Remember(int fd, const char* path) {
    if (fd < 0) return;
    std::lock_guard<std::mutex> lock(TheWatch().mutex);
    TheWatch().files[fd] = path;
}

void Forget(int fd) {
    std::lock_guard<std::mutex> lock(TheWatch().mutex);
    TheWatch().files.erase(fd);
}

// One call that changes the folder: numbered, traced, and the end of the process when its number
// has come.
void Step(const char* call, const std::string& path) {
    Watch& watch = TheWatch();
    const long number = ++watch.step;
    if (watch.trace >= 0) {
        char line[4096];
        const int length = snprintf(line, sizeof line, "%ld %s %s\n", number, call, path.c_str());
        if (length > 0) {
            using Write = ssize_t (*)(int, const void*, size_t);
            static const auto realWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
            realWrite(watch.trace, line,
                      static_cast<size_t>(length) < sizeof line ? length : sizeof line - 1);
        }
    }
    if (number == watch.killAt) kill(getpid(), SIGKILL);
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

mode_t ModeOf(int flags, va_list& args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int OpenAt(const char* call, int (*real)(int, const char*, int, ...), int dir, const char* path, int flags,
           mode_t mode) {
    const bool watched = Watched(path);
    if (watched && Writes(flags)) Step(call, path);
    const int fd = real(dir, path, flags, mode);
    if (watched) Remember(fd, path);
    return fd;
}

int MakeTemp(const char* call, char* pattern, int (*make)(char*)) {
    const bool watched = Watched(pattern);
    if (watched) Step(call, pattern);
    const int fd = make(pattern);
    if (watched) Remember(fd, pattern);
    return fd;
}

// Copies a file just put in place to the keep folder, through the real calls (nothing of it is
// a step).
void Keep(const char* path) {
    const std::string& keep = TheWatch().keep;
    if (keep.empty() || !Watched(path) || strstr(path, ".tmp-")) return;
    static const auto realOpen = Real<int (*)(const char*, int, ...)>("open");
    static const auto realRead = Real<ssize_t (*)(int, void*, size_t)>("read");
    static const auto realWrite = Real<ssize_t (*)(int, const void*, size_t)>("write");
    static const auto realClose = Real<int (*)(int)>("close");
    const char* slash = strrchr(path, '/');
    const std::string copy = keep + "/" + (slash ? slash + 1 : path);
    const int from = realOpen(path, O_RDONLY | O_CLOEXEC);
    const int to = realOpen(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char chunk[8192];
    ssize_t got = 0;
    while (from >= 0 && to >= 0 && (got = realRead(from, chunk, sizeof chunk)) > 0) {
        if (realWrite(to, chunk, static_cast<size_t>(got)) != got) break;
    }
    if (from >= 0) realClose(from);
    if (to >= 0) realClose(to);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return OpenAt("open", real, AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
    return OpenAt("open", real, AT_FDCWD, path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return OpenAt("open", real, dir, path, flags, mode);
}

int creat(const char* path, mode_t mode) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

FILE* fopen(const char* path, const char* how) {
    static const auto real = Real<FILE* (*)(const char*, const char*)>("fopen");
    const bool watched = Watched(path);
    if (watched && strpbrk(how, "wa+")) Step("fopen", path);
    FILE* file = real(path, how);
    if (watched && file) Remember(fileno(file), path);
    return file;
}

FILE* fopen64(const char* path, const char* how) { return fopen(path, how); }

int fclose(FILE* file) {
    static const auto real = Real<int (*)(FILE*)>("fclose");
    if (file) Forget(fileno(file));
    return real(file);
}

int mkstemp(char* pattern) {
    static const auto real = Real<int (*)(char*)>("mkstemp");
    return MakeTemp("mkstemp", pattern, real);
}

int mkostemp(char* pattern, int flags) {
    static const auto real = Real<int (*)(char*, int)>("mkostemp");
    const bool watched = Watched(pattern);
    if (watched) Step("mkstemp", pattern);
    const int fd = real(pattern, flags);
    if (watched) Remember(fd, pattern);
    return fd;
}

int mkstemp64(char* pattern) { return mkstemp(pattern); }
int mkostemp64(char* pattern, int flags) { return mkostemp(pattern, flags); }

ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    const std::string path = PathOf(fd);
    if (path.empty()) return real(fd, bytes, count);
    if (count < 2) {
        Step("write", path);
        return real(fd, bytes, count);
    }
    size_t first = static_cast<size_t>(static_cast<double>(count) * TheWatch().split);
    if (first < 1) first = 1;
    if (first >= count) first = count - 1;
    Step("write", path);
    const ssize_t done = real(fd, bytes, first);
    if (done != static_cast<ssize_t>(first)) return done;  // a short write: the caller writes the rest
    Step("write", path);
    const ssize_t rest = real(fd, static_cast<const char*>(bytes) + first, count - first);
    return rest < 0 ? done : done + rest;
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static const auto real = Real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (const std::string path = PathOf(fd); !path.empty()) Step("writev", path);
    return real(fd, parts, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (const std::string path = PathOf(fd); !path.empty()) Step("pwrite", path);
    return real(fd, bytes, count, offset);
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    if (const std::string path = PathOf(fd); !path.empty()) Step("fsync", path);
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    if (const std::string path = PathOf(fd); !path.empty()) Step("fdatasync", path);
    return real(fd);
}

int ftruncate(int fd, off_t length) {
    static const auto real = Real<int (*)(int, off_t)>("ftruncate");
    if (const std::string path = PathOf(fd); !path.empty()) Step("ftruncate", path);
    return real(fd, length);
}

int close(int fd) {
    static const auto real = Real<int (*)(int)>("close");
    Forget(fd);
    return real(fd);
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (Watched(from) || Watched(to)) Step("rename", to);
    const int done = real(from, to);
    if (done == 0) Keep(to);
    return done;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    if (Watched(from) || Watched(to)) Step("rename", to);
    const int done = real(fromDir, from, toDir, to);
    if (done == 0 && (to[0] == '/' || toDir == AT_FDCWD)) Keep(to);
    return done;
}

int unlink(const char* path) {
    static const auto real = Real<int (*)(const char*)>("unlink");
    if (Watched(path)) Step("unlink", path);
    return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    if (Watched(path)) Step("unlink", path);
    return real(dir, path, flags);
}

int remove(const char* path) {
    static const auto real = Real<int (*)(const char*)>("remove");
    if (Watched(path)) Step("remove", path);
    return real(path);
}

int rmdir(const char* path) {
    static const auto real = Real<int (*)(const char*)>("rmdir");
    if (Watched(path)) Step("rmdir", path);
    return real(path);
}

int mkdir(const char* path, mode_t mode) {
    static const auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    // Only a folder that is not there yet is a change.
    struct stat info {};
    if (Watched(path) && stat(path, &info) != 0) Step("mkdir", path);
    return real(path, mode);
}

}  // extern "C"
