// Holds a data folder's lock, as a running game does, while it runs a command; exits with the
// command's exit status. For the command-line tests of a second game on a busy folder.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/storage/DataFolderLock.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hold_lock FOLDER COMMAND [ARGS...]\n");
        return 125;
    }
    const auto lock = platform::DataFolderLock::Acquire(platform::DataFolder(argv[1]));
    if (!lock || !lock->held()) {
        std::fprintf(stderr, "hold_lock: cannot lock %s\n", argv[1]);
        return 125;
    }
    const pid_t child = ::fork();
    if (child < 0) return 125;
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        std::perror("hold_lock: exec");
        ::_exit(126);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 125;
    return WEXITSTATUS(status);
}
