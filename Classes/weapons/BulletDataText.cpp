/*
 * Turns the text fields of bullet data into lists and numbers, with the framework's own splitting
 * and conversions underneath.
 */
#include "weapons/BulletDataText.h"

#include "data/String.h"
#include "zelmoCore/Tools.h"

namespace zelmo::bulletdata {

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    for (const String& piece : String(text).split(';')) pieces.push_back(piece.toString());
    return pieces;
}

std::vector<int> toIntList(const std::string& text) {
    std::vector<int> values;
    // Empty pieces keep their place, so positions stay aligned: "3;;5;" gives 3, 0, 5.
    for (const std::string& piece : splitList(text)) values.push_back(::Tools::toInt(piece));
    return values;
}

float toNumber(const std::string& text) { return ::Tools::toFloat(text); }

int toInteger(const std::string& text) { return ::Tools::toInt(text); }

}  // namespace zelmo::bulletdata
