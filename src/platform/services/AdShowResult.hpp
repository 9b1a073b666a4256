#pragma once

namespace platform {

// How a shown advert ended.
enum class AdShowResult { failed, skipped, finished };

}  // namespace platform
