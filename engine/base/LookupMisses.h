#pragma once
// Lookups of content by name that found nothing: a control (or layout) by name, an image or
// sprite frame, a tutorial, a level script, a design table's row. Each miss is counted under its kind and
// name; the host traces the first miss of each name, so a run on the sample content shows what the content
// lacks. A miss the game makes on purpose is declared with its reason and not counted.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LookupMisses {
public:
    enum class Kind { Control, Image, Tutorial, Script, Row };
    // "control", "image", "tutorial", "script", "row".
    static const char* kindName(Kind kind);

    struct Miss {
        Kind kind;
        std::string name;
        int count = 0;
    };
    // Called at the first counted miss of each name.
    using Listener = std::function<void(const Miss&)>;

    // Counts one lookup of `name` that missed. A repeated name allocates nothing.
    static void record(Kind kind, std::string_view name);
    // Counts a miss named "scope/name" (a control of a form).
    static void record(Kind kind, std::string_view scope, std::string_view name);
    // Declares a miss that is intended: it is never counted nor reported.
    static void expect(Kind kind, std::string name, std::string reason);
    static bool isExpected(Kind kind, std::string_view name);
    // The declared misses and their reasons, by kind and name.
    static std::vector<std::pair<Miss, std::string>> expected();

    // The counted misses in the order of their first miss.
    static std::vector<Miss> misses();
    // Counted lookups that missed, every repeat included.
    static int total();
    static void setListener(Listener listener);
    // Forgets the counted misses (the declared ones stay).
    static void clear();
};

}  // namespace eng
