#pragma once
// The compound texts inside bullet-data records: list texts split at ';' and decimal numbers,
// converted as the framework's conversions do.
#include <string>
#include <vector>

namespace zelmo::bulletdata {

// One piece before every ';' (empty ones included) and the piece after the last ';' only when
// it is not empty; an empty text gives no piece.
std::vector<std::string> splitList(const std::string& text);
// splitList with every piece converted to an integer (an empty piece is 0).
std::vector<int> toIntList(const std::string& text);
float toNumber(const std::string& text);
int toInteger(const std::string& text);

}  // namespace zelmo::bulletdata
