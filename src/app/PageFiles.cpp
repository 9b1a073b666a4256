/*
 * Passes files between the game and the page's JavaScript in the browser build. Ask() stores the
 * callback, and Deliver() queues the bytes until SampleInput() hands them over.
 */
#include "app/PageFiles.hpp"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace app {

void PageFiles::Offer(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    // slice copies the bytes out of the wasm heap, so the page's copy does not depend on the
    // caller's memory.
    EM_ASM({ Module.jaywalkOffer(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, fileName.c_str(),
           bytes.data(), bytes.size());
}

void PageFiles::Ask(Picked picked) {
    picked_ = std::move(picked);
    EM_ASM({ Module.jaywalkPick(); });
}

void PageFiles::RestartWithProgress(std::span<const std::uint8_t> bytes) {
    EM_ASM({ Module.jaywalkRestartWith(HEAPU8.slice($0, $0 + $1)); }, bytes.data(), bytes.size());
}

void PageFiles::Deliver(std::vector<std::uint8_t> bytes) { delivered_.push_back(std::move(bytes)); }

void PageFiles::SampleInput() {
    if (delivered_.empty()) return;
    // One answer a question: a second file from the same picker has no one asking for it.
    std::vector<std::uint8_t> bytes = std::move(delivered_.front());
    delivered_.clear();
    // The callback is taken out and cleared before it is called, so it can call Ask() again
    // without losing the new one.
    Picked picked = std::move(picked_);
    picked_ = nullptr;
    if (picked) picked(std::move(bytes));
}

}  // namespace app

#endif
