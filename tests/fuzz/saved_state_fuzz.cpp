// The decoders of saved-state values get whatever text the store holds, which a damaged or
// hand-edited store can make anything: they must never crash and must stay inside their sets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tutorial = saved::flagsFromText<GameData::kTutorialCount>(text);
    const auto planes = saved::flagsFromText<GameData::kPlaneCount>(text);
    if (saved::flagsToText(tutorial).size() != static_cast<size_t>(GameData::kTutorialCount)) __builtin_trap();
    if (saved::flagsFromText<GameData::kPlaneCount>(saved::flagsToText(planes)) != planes) __builtin_trap();
    const int64_t t = saved::timeFromText(text);
    if (saved::timeFromText(saved::timeToText(t)) != static_cast<int32_t>(static_cast<uint32_t>(t))) __builtin_trap();
    // The negation wraps (INT64_MIN has no opposite).
    (void)saved::elapsed32(t, static_cast<int64_t>(0 - static_cast<uint64_t>(t)));
    (void)saved::splitList(text);
    return 0;
}
