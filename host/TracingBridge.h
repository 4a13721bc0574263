#pragma once
// A bridge that hands every call to the real one (the desktop bridge) and reports it, with its
// answer, to the host's trace. The ids that getConfig answers are shown by length only.
#include <functional>
#include <memory>
#include <string>

#include "zelmoCore/PlatformBridge.h"

class TracingBridge : public PlatformBridge {
public:
    using Sink = std::function<void(const std::string& line)>;

    TracingBridge(std::shared_ptr<PlatformBridge> inner, Sink sink);

#define ZELMO_BRIDGE_OVERRIDE(kind, name, params, args) kind name params override;
    ZELMO_BRIDGE_CALLS(ZELMO_BRIDGE_OVERRIDE)
#undef ZELMO_BRIDGE_OVERRIDE

private:
    Done report(const std::string& call, Done present);
    template <typename T>
    T report(const std::string& call, T result);

    std::shared_ptr<PlatformBridge> inner_;
    Sink sink_;
};
