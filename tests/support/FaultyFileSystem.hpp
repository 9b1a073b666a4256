#pragma once
#include <string>

#include "platform/storage/PosixFileSystem.hpp"

namespace testing_support {

// The real file system with a fault put in at one step. Steps are numbered from 1 in call
// order (every call counts). At step `failAt` the call either fails without doing anything
// (Mode::fail, and later steps run normally), or the program "crashes": that call and every
// later one does nothing and fails, as if the process had died there, so no cleanup happens.
// Header-only so that test programs without storage need not link it.
class FaultyFileSystem : public platform::PosixFileSystem {
public:
    enum class Mode { fail, crash };

    FaultyFileSystem(int failAt = 0, Mode mode = Mode::fail) : failAt_(failAt), mode_(mode) {}

    int steps() const { return steps_; }
    bool crashed() const { return crashed_; }
    // Fail every call whose name is this one ("Rename", "Remove", ...), independent of steps.
    void FailEvery(std::string name) { failName_ = std::move(name); }
    // "Crash" just after a rename puts a file whose path ends so in place.
    void CrashAfterRenameTo(std::string pathEnd) { crashAfter_ = std::move(pathEnd); }

    using Status = platform::Status;

    Status CreateFolders(const std::string& p) override {
        return Step("CreateFolders") ? PosixFileSystem::CreateFolders(p) : Fault();
    }
    bool Exists(const std::string& p) override { return PosixFileSystem::Exists(p); }
    Status ReadAll(const std::string& p, std::size_t m, std::vector<std::uint8_t>& o) override {
        return Step("ReadAll") ? PosixFileSystem::ReadAll(p, m, o) : Fault();
    }
    Status CreateTemp(const std::string& n, int& fd, std::string& t) override {
        return Step("CreateTemp") ? PosixFileSystem::CreateTemp(n, fd, t) : Fault();
    }
    Status WriteAll(int fd, std::span<const std::uint8_t> b) override {
        if (!Step("WriteAll")) {
            // A crash mid-write leaves part of the bytes in the temporary file.
            if (crashed_ && !b.empty()) PosixFileSystem::WriteAll(fd, b.first(b.size() / 2));
            return Fault();
        }
        return PosixFileSystem::WriteAll(fd, b);
    }
    Status SyncFile(int fd) override { return Step("SyncFile") ? PosixFileSystem::SyncFile(fd) : Fault(); }
    Status CloseFile(int fd) override {
        // The descriptor is closed even when the step is made to fail, so tests leak nothing.
        const bool ok = Step("CloseFile");
        Status real = PosixFileSystem::CloseFile(fd);
        return ok ? real : Fault();
    }
    Status Rename(const std::string& f, const std::string& t) override {
        if (!Step("Rename")) return Fault();
        Status renamed = PosixFileSystem::Rename(f, t);
        if (renamed && !crashAfter_.empty() && t.size() >= crashAfter_.size() &&
            t.compare(t.size() - crashAfter_.size(), crashAfter_.size(), crashAfter_) == 0)
            crashed_ = true;
        return renamed;
    }
    Status SyncFolder(const std::string& f) override {
        return Step("SyncFolder") ? PosixFileSystem::SyncFolder(f) : Fault();
    }
    Status Remove(const std::string& p) override {
        return Step("Remove") ? PosixFileSystem::Remove(p) : Fault();
    }
    Status List(const std::string& f, std::vector<std::string>& n) override {
        return Step("List") ? PosixFileSystem::List(f, n) : Fault();
    }

private:
    bool Step(const std::string& name) {
        if (crashed_) return false;
        ++steps_;
        if (!failName_.empty() && name == failName_) return false;
        if (steps_ != failAt_) return true;
        if (mode_ == Mode::crash) crashed_ = true;
        return false;
    }
    Status Fault() const { return Status::Error(crashed_ ? "crashed" : "injected failure"); }

    int failAt_;
    Mode mode_;
    int steps_ = 0;
    bool crashed_ = false;
    std::string failName_;
    std::string crashAfter_;
};

}  // namespace testing_support
