/*
 * Splices a name into a pattern's first "%s": "vfs/%s" with "a" gives "vfs/a"; without one, the
 * pattern returns unchanged.
 */
#include "zelmoCore/GlobleConfig.h"

std::string GlobleConfig::formatPath(const std::string& pattern, const std::string& name) {
    const auto at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    std::string out;
    out.reserve(pattern.size() + name.size());
    out.append(pattern, 0, at).append(name).append(pattern, at + 2, std::string::npos);
    return out;
}
