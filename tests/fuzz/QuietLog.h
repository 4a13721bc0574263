#pragma once
// Every reader logs what is wrong with its input; a fuzz run would spend its time printing.
// libFuzzer calls this once before the first input.
#include <string_view>

#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](eng::LogLevel, std::string_view) {});
    return 0;
}
