// Loads tls_module, has a few hundred threads touch its thread-local and keep running, and
// exits: the leak check at exit scans every live thread's blocks. Exit 0 when it ends cleanly.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>

namespace {

using Touch = void* (*)();
Touch touch = nullptr;
pthread_barrier_t ready;

void* Run(void*) {
    touch();
    pthread_barrier_wait(&ready);
    for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tls_at_exit MODULE\n");
        return 2;
    }
    void* module = ::dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "tls_at_exit: %s\n", ::dlerror());
        return 2;
    }
    touch = reinterpret_cast<Touch>(::dlsym(module, "touch_block"));
    if (!touch) return 2;
    constexpr unsigned kThreads = 300;
    pthread_barrier_init(&ready, nullptr, kThreads + 1);
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, 1 << 16);
    for (unsigned i = 0; i < kThreads; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, &small, Run, nullptr) != 0) return 2;
    }
    pthread_barrier_wait(&ready);
    touch();
    return 0;
}
