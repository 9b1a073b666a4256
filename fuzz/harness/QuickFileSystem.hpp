#pragma once
#include "platform/storage/PosixFileSystem.hpp"

namespace fuzzing {

// The real file system without the flushes to disk: a crash is not what a harness looks for,
// and a flush per input would make it a hundred times slower.
class QuickFileSystem : public platform::PosixFileSystem {
public:
    platform::Status SyncFile(int) override { return platform::Status::Ok(); }
    platform::Status SyncFolder(const std::string&) override { return platform::Status::Ok(); }
};

}  // namespace fuzzing
