/*
 * Name lookups over the layout tree and typed reads of its text properties. The numeric getters
 * turn a missing or unreadable property into the caller's fallback. The searches share findIn and
 * return pointers into the tree, valid only while it lives unchanged.
 */
#include "zelmoCore/ui/UILayoutData.h"

#include <cerrno>
#include <cstdlib>

namespace {
// propString returns a reference, so the result for a missing key must outlive the call.
const std::string kEmpty;

const UISourceControlData* findIn(const std::vector<UISourceControlData>& elements, const std::string& name) {
    // The whole list is checked before any children, so a direct match wins over a nested one;
    // then the branches are searched in order.
    for (const auto& e : elements) {
        if (e.name == name) return &e;
    }
    for (const auto& e : elements) {
        if (const auto* found = findIn(e.children, name)) return found;
    }
    return nullptr;
}
}  // namespace

int UISourceControlData::propInt(const std::string& key, int fallback) const {
    auto it = props.find(key);
    if (it == props.end() || it->second.empty()) return fallback;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // "12px" gives 12, while "px" and "3000000000" give the fallback.
    if (errno != 0 || end == it->second.c_str() || v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

float UISourceControlData::propFloat(const std::string& key, float fallback) const {
    auto it = props.find(key);
    if (it == props.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const float v = std::strtof(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

const std::string& UISourceControlData::propString(const std::string& key) const {
    auto it = props.find(key);
    return it == props.end() ? kEmpty : it->second;
}

const UISourceControlData* UISourceControlData::findDescendant(const std::string& elementName) const {
    return findIn(children, elementName);
}

const UISourceControlData* UIFormData::findElement(const std::string& elementName) const {
    return findIn(elements, elementName);
}
