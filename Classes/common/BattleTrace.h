#pragma once
// What a battle reports to whoever watches a run (the desktop host prints it in its trace): wave
// changes, boss deaths and the form that ends the battle. Nothing is reported without a sink.
#include <functional>
#include <string>

namespace zelmo::battle_trace {

using Sink = std::function<void(const std::string&)>;

// Replaces the sink; an empty one stops the reports.
void setSink(Sink sink);
// One report, e.g. "wave 2 scene 5"; nothing without a sink.
void line(const std::string& text);

}  // namespace zelmo::battle_trace
