#pragma once
#include <string>

namespace testing_support {

// A file kept with the tests (tests/fixtures/), found from wherever the test runs.
inline std::string FixtureFile(const std::string& relative) {
    return std::string(JAYWALK_FIXTURES_DIR) + "/" + relative;
}

}  // namespace testing_support
