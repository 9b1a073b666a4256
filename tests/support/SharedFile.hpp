#pragma once
#include <cstdlib>
#include <string>

namespace testing_support {

// A path into the project's shared folder (beside the source tree): $JAYWALK_SHARED_DIR, else
// $JAYWALK_SOURCE_DIR/../shared, else ../shared from the working folder.
inline std::string SharedFile(const std::string& relative) {
    if (const char* shared = std::getenv("JAYWALK_SHARED_DIR"); shared && *shared)
        return std::string(shared) + "/" + relative;
    if (const char* source = std::getenv("JAYWALK_SOURCE_DIR"); source && *source)
        return std::string(source) + "/../shared/" + relative;
    return "../shared/" + relative;
}

}  // namespace testing_support
