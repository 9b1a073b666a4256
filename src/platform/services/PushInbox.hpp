#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/services/PushMessage.hpp"

namespace platform {

// The folder messages are dropped into, <data>/inbox/. Each regular file directly in it is one
// message (PushMessageFile); names starting with '.' or ending in ".tmp" are being written and
// wait. A file taken is moved to inbox/delivered/, a malformed one (or a link, which is never
// followed) to inbox/rejected/ with a warning, so neither comes back, not even after a restart;
// a file that cannot be moved is still taken only once in this run. The inbox and those two
// folders must be folders of their own, not links: nothing is read or moved through one; their
// two names are the inbox's own and never taken as messages. Owned by the push service.
class PushInbox {
public:
    explicit PushInbox(std::filesystem::path folder, std::uintmax_t maxFileBytes);

    // The messages of the files that arrived since the last call, in file-name order.
    std::vector<PushMessage> Collect();

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::vector<std::filesystem::path> Arrived();
    // True when the folder's modification time says nothing came or went since the last listing.
    bool QuietSinceLastListing();
    std::optional<PushMessage> Take(const std::filesystem::path& file);
    Result<std::string> Read(const std::filesystem::path& file) const;
    void MoveTo(const char* subfolder, const std::filesystem::path& file);

    std::filesystem::path folder_;
    std::uintmax_t maxFileBytes_;
    std::set<std::string> taken_;  // names of files that would not move, so each is taken once
    bool folderReported_ = false;
    bool listed_ = false;
    std::int64_t listedStamp_ = 0;     // the folder's modification time at the last listing, ns
    bool listedStampSettled_ = false;  // that time was over a second old when listed
};

}  // namespace platform
