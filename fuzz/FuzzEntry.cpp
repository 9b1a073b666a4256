// The libFuzzer entry of one target, named at build time (JAYWALK_FUZZ_TARGET). A property that
// fails is reported and aborts, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

#include "harness/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::FuzzTarget* target = fuzzing::FuzzTargets::Find(JAYWALK_FUZZ_TARGET);
    if (!target) std::abort();
    const std::string finding = target->run({data, size});
    if (finding.empty()) return 0;
    std::fprintf(stderr, "%s: %s\n", target->name, finding.c_str());
    std::abort();
}
