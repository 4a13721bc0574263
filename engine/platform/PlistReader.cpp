/*
 * Turns property-list XML into Value trees and back, and gives FileUtils its plist loading and
 * saving. On reading, the text passes through keepBlankTexts() and the XML parser in rootOf(),
 * then Reader walks the elements recursively, with read() and readDict() calling each other. The
 * first failure clears Reader's ok flag, which stops the loops and makes the parse functions
 * return an empty container. On writing, writeMap() and writeValue() recurse in the same way into
 * an XML printer.
 */
#include "engine/platform/PlistReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/base/Codec.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace plist {

namespace {

// Nesting deeper than any real sheet is taken as hostile input.
constexpr int kMaxDepth = 64;

constexpr const char* kSpace = " \t\r\n";

// The length is checked before memcmp because the text is a sized buffer that need not end in a
// zero.
bool startsWith(const char* text, size_t size, size_t at, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return at + n <= size && std::memcmp(text + at, prefix, n) == 0;
}

// The XML parser drops text made only of whitespace, so "<key> </key>" would read as "" and
// merge with another blank key. Such texts of keys and strings are written as character
// references first, which the parser keeps. Comments, CDATA sections, processing instructions
// and the DOCTYPE are passed over untouched. Returns false when nothing needed rewriting.
bool keepBlankTexts(const char* text, size_t size, std::string& out) {
    // End of the input already copied to `out`. A rewrite moves it past an opening tag, so 0 at
    // the end means nothing was rewritten.
    size_t copied = 0;
    const auto skipPast = [&](size_t from, const char* end) {
        // An unterminated section skips to the end of the text, which ends the scan and leaves the
        // parser to judge it.
        const char* at = std::search(text + from, text + size, end, end + std::strlen(end));
        return at == text + size ? size : static_cast<size_t>(at - text) + std::strlen(end);
    };
    size_t i = 0;
    while (i < size) {
        if (text[i] != '<') {
            ++i;
        } else if (startsWith(text, size, i, "<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (startsWith(text, size, i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (startsWith(text, size, i, "<?")) {
            i = skipPast(i + 2, "?>");
        } else if (startsWith(text, size, i, "<!")) {
            // A DOCTYPE may hold declarations in square brackets, each with its own '>', so only a
            // '>' outside the brackets ends it.
            int brackets = 0;
            for (++i; i < size && (text[i] != '>' || brackets > 0); ++i)
                brackets += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
        } else {
            const bool key = startsWith(text, size, i, "<key>");
            if (!key && !startsWith(text, size, i, "<string>")) {
                ++i;
                continue;
            }
            const char* close = key ? "</key" : "</string";
            const size_t from = i + (key ? 5 : 8);  // just past the opening tag
            // strchr also finds the terminating zero of kSpace, so a zero byte in the text has to
            // be ruled out separately.
            size_t to = from;
            while (to < size && std::strchr(kSpace, text[to]) && text[to]) ++to;
            // Only a text that is blank right up to its closing tag is rewritten: "<key> </key>"
            // becomes "<key>&#32;</key>", while "<key> a</key>" stays as it is.
            if (to > from && startsWith(text, size, to, close)) {
                out.append(text + copied, from - copied);
                for (size_t k = from; k < to; ++k) {
                    if (text[k] == '\r' && k + 1 < to && text[k + 1] == '\n') continue;  // one line break
                    out += text[k] == ' ' ? "&#32;" : text[k] == '\t' ? "&#9;" : "&#10;";
                }
                copied = to;
            }
            // Scanning resumes at the first non-blank character, so a tag or comment that starts
            // there is still recognised.
            i = to;
        }
    }
    if (copied == 0) return false;
    out.append(text + copied, size - copied);
    return true;
}

// Walks the parsed elements of one document. `ok` goes from true to false once and stays there;
// values returned after that are placeholders the caller must discard.
struct Reader {
    const std::string& source;
    bool ok = true;

    // Only the first failure is logged, so the message points at the cause and not at what
    // followed from it.
    void fail(const char* what, const tinyxml2::XMLElement* at) {
        if (ok) ENG_LOGE("plist %s: %s (line %d)", source.c_str(), what, at ? at->GetLineNum() : 0);
        ok = false;
    }

    // GetText() gives null for an element without text, such as <string/>, which is read as an
    // empty string.
    const char* textOf(const tinyxml2::XMLElement* e) {
        const char* t = e->GetText();
        return t ? t : "";
    }

    // For " 42\n" the first non-blank is at 1 and the last at 2, so two characters are kept. A
    // text of blanks alone gives "" before the subtraction is reached.
    static std::string trimmed(const char* t) {
        const std::string s = t;
        const size_t from = s.find_first_not_of(kSpace);
        return from == std::string::npos ? "" : s.substr(from, s.find_last_not_of(kSpace) - from + 1);
    }

    // Reads one element and, through readDict() or itself, what it contains. The root has depth 0,
    // so elements down to depth 64 are read and one at 65 fails, which bounds the recursion.
    Value read(const tinyxml2::XMLElement* e, int depth) {
        if (depth > kMaxDepth) {
            fail("nested too deeply", e);
            return {};
        }
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0) {
            ValueMap m;
            readDict(e, m, depth);
            return Value(std::move(m));
        }
        if (std::strcmp(name, "array") == 0) {
            ValueVector v;
            // Testing `ok` here stops the siblings from being read once a nested element has
            // failed.
            for (auto* c = e->FirstChildElement(); c && ok; c = c->NextSiblingElement())
                v.push_back(read(c, depth + 1));
            return Value(std::move(v));
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0)
            return Value(std::string(textOf(e)));
        if (std::strcmp(name, "integer") == 0) {
            // Base 10 only, the whole text (space around it aside) a number.
            const std::string t = trimmed(textOf(e));
            // Index of the first digit: 1 after a sign, otherwise 0. A text no longer than that,
            // "" or "-", holds no digits and fails.
            const size_t digits = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
            if (t.size() == digits || t.find_first_not_of("0123456789", digits) != std::string::npos) {
                fail("integer is not a whole number", e);
                return Value(0);
            }
            // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE
            // would reject a good number.
            errno = 0;
            const long long v = std::strtoll(t.c_str(), nullptr, 10);
            if (errno == ERANGE) {
                fail("integer is out of the 64-bit range", e);
                return Value(0);
            }
            // Numbers that fit stay int and larger ones become 64-bit: 2147483647 gives an int,
            // 2147483648 an int64_t.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return Value(static_cast<int>(v));
            return Value(static_cast<int64_t>(v));
        }
        if (std::strcmp(name, "real") == 0) {
            // Decimal with an exponent, inf and nan; hexadecimal is not a plist real.
            const std::string t = trimmed(textOf(e));
            char* end = nullptr;
            const double v = std::strtod(t.c_str(), &end);
            // strtod also takes hexadecimal such as "0x10" and consumes it whole, so the end check
            // alone would let it pass; hence the search for an x.
            if (t.empty() || end != t.c_str() + t.size() || t.find_first_of("xX") != std::string::npos) {
                fail("real is not a number", e);
                return Value(0.0);
            }
            return Value(v);
        }
        if (std::strcmp(name, "true") == 0) return Value(true);
        if (std::strcmp(name, "false") == 0) return Value(false);
        if (std::strcmp(name, "data") == 0) {
            // The decoded bytes are kept in a string Value, which can hold zero bytes; its length,
            // not a terminator, marks the end.
            std::vector<unsigned char> bytes;
            if (!base64Decode(textOf(e), bytes)) fail("data is not base64", e);
            return Value(std::string(bytes.begin(), bytes.end()));
        }
        fail("unknown element", e);
        return {};
    }

    // Children are taken in pairs: the body steps from the key to its value, and the loop then
    // steps to the next key. Entries read before a failure stay in `out`, so the caller clears
    // them.
    void readDict(const tinyxml2::XMLElement* e, ValueMap& out, int depth) {
        for (auto* c = e->FirstChildElement(); c && ok; c = c->NextSiblingElement()) {
            if (std::strcmp(c->Name(), "key") != 0) {
                fail("dictionary entry without a key", c);
                return;
            }
            std::string key = textOf(c);
            // `c` moves on to the value, so the key's element is kept for the line number in the
            // warning.
            const auto* keyAt = c;
            c = c->NextSiblingElement();
            if (!c) {
                fail("key without a value", e);
                return;
            }
            if (out.count(key))
                ENG_LOGW("plist %s: the key \"%s\" appears again and its last value is kept (line %d)",
                         source.c_str(), key.c_str(), keyAt->GetLineNum());
            out[std::move(key)] = read(c, depth + 1);
        }
    }
};

// The returned element belongs to `doc`, so the caller must keep `doc` alive while using it. Null
// means the reason has already been logged.
const tinyxml2::XMLElement* rootOf(tinyxml2::XMLDocument& doc, const char* text, size_t size,
                                   const std::string& source) {
    if (!text || size == 0) {
        ENG_LOGE("plist %s: empty", source.c_str());
        return nullptr;
    }
    // This buffer may end with the function because the parser works on its own copy of the text.
    std::string kept;
    if (keepBlankTexts(text, size, kept)) {
        text = kept.data();
        size = kept.size();
    }
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        ENG_LOGE("plist %s: malformed XML: %s", source.c_str(), doc.ErrorStr());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The <plist> wrapper is optional: a text whose root is already <dict> or <array> is accepted
    // too. An empty <plist/> leaves null here.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root) ENG_LOGE("plist %s: no content", source.c_str());
    return root;
}

}  // namespace

bool parseDictionary(const char* text, size_t size, ValueMap& out, const std::string& source) {
    out.clear();
    tinyxml2::XMLDocument doc;
    const auto* root = rootOf(doc, text, size, source);
    if (!root) return false;
    if (std::strcmp(root->Name(), "dict") != 0) {
        ENG_LOGE("plist %s: the root is not a dictionary", source.c_str());
        return false;
    }
    Reader r{source};
    r.readDict(root, out, 0);
    // readDict() fills `out` directly, so a failure halfway would otherwise leave part of the
    // dictionary behind.
    if (!r.ok) out.clear();
    return r.ok;
}

bool parseArray(const char* text, size_t size, ValueVector& out, const std::string& source) {
    out.clear();
    tinyxml2::XMLDocument doc;
    const auto* root = rootOf(doc, text, size, source);
    if (!root) return false;
    if (std::strcmp(root->Name(), "array") != 0) {
        ENG_LOGE("plist %s: the root is not an array", source.c_str());
        return false;
    }
    Reader r{source};
    // Read into a local value, so `out` stays empty if an element fails.
    Value v = r.read(root, 0);
    if (!r.ok) return false;
    out = std::move(v.asValueVector());
    return true;
}

namespace {

// Declared ahead because writeMap() and writeValue() call each other.
void writeValue(tinyxml2::XMLPrinter& p, const Value& v);

void writeMap(tinyxml2::XMLPrinter& p, const ValueMap& m) {
    p.OpenElement("dict");
    // Sorted keys keep written files stable from run to run.
    std::vector<const std::string*> keys;
    keys.reserve(m.size());
    for (const auto& kv : m) keys.push_back(&kv.first);
    std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
    for (const auto* k : keys) {
        p.OpenElement("key");
        p.PushText(k->c_str());
        p.CloseElement();
        writeValue(p, m.at(*k));
    }
    p.CloseElement();
}

void writeValue(tinyxml2::XMLPrinter& p, const Value& v) {
    switch (v.getType()) {
        case Value::Type::MAP:
            writeMap(p, v.asValueMap());
            break;
        case Value::Type::VECTOR:
            p.OpenElement("array");
            for (const auto& e : v.asValueVector()) writeValue(p, e);
            p.CloseElement();
            break;
        case Value::Type::INTEGER:
            p.OpenElement("integer");
            p.PushText(v.asString().c_str());
            p.CloseElement();
            break;
        // Both types share <real>, so a FLOAT that is written and read again comes back as a
        // double.
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            p.OpenElement("real");
            p.PushText(v.asString().c_str());
            p.CloseElement();
            break;
        // The element's name is the value, so it has no text.
        case Value::Type::BOOLEAN:
            p.OpenElement(v.asBool() ? "true" : "false");
            p.CloseElement();
            break;
        case Value::Type::STRING:
            p.OpenElement("string");
            p.PushText(v.asString().c_str());
            p.CloseElement();
            break;
        // Written as an empty <string>, so it reads back as an empty string and not as NONE.
        case Value::Type::NONE:
            p.OpenElement("string");
            p.CloseElement();
            break;
    }
}

}  // namespace

std::string writeDictionary(const ValueMap& dict) {
    tinyxml2::XMLPrinter p;
    p.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    p.OpenElement("plist");
    p.PushAttribute("version", "1.0");
    writeMap(p, dict);
    p.CloseElement();
    // CStrSize() counts the terminating zero, which must not end up in the returned string.
    return std::string(p.CStr(), static_cast<size_t>(p.CStrSize() > 0 ? p.CStrSize() - 1 : 0));
}

}  // namespace plist

// Both plist reads go through the overridable data read alone, so a file that ships only as
// a replacement the override knows of still loads; an empty answer counts as missing.
ValueMap FileUtils::getValueMapFromFile(const std::string& filename) {
    ValueMap out;
    const Data d = getDataFromFile(filename);
    if (d.isNull() || d.getSize() == 0) {
        ENG_LOGE("plist %s: no such file", filename.c_str());
        return out;
    }
    // The result is not needed: a failed parse leaves `out` empty. Callers thus get an empty map
    // for a missing, broken or truly empty file, and the log tells them apart.
    plist::parseDictionary(reinterpret_cast<const char*>(d.getBytes()), d.getSize(), out, filename);
    return out;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) {
    ValueMap out;
    plist::parseDictionary(data, size, out, "(memory)");
    return out;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) {
    ValueVector out;
    const Data d = getDataFromFile(filename);
    if (d.isNull() || d.getSize() == 0) {
        ENG_LOGE("plist %s: no such file", filename.c_str());
        return out;
    }
    plist::parseArray(reinterpret_cast<const char*>(d.getBytes()), d.getSize(), out, filename);
    return out;
}

bool FileUtils::writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const {
    // The whole text is built in memory before the file write begins.
    return writeStringToFile(plist::writeDictionary(dict), fullPath);
}

}  // namespace eng
