/*
 * Implements a tagged value: the type tag says which storage is live, either the numeric union or
 * one of three owned heap objects for text, vector and map. Constructors set the tag and the
 * storage together, and the accessors rely on the tag when they dereference a pointer.
 * Whole-number reads go through 64 bits first and are then narrowed. Copies are deep, while a move
 * hands over the storage and leaves the source empty.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace eng {

namespace {

// The const accessors return references, so a value of another kind needs an empty container that
// outlives the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

std::string numberText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// The float has its own overload because the shortest text depends on the type: 0.1f gives "0.1"
// here, but widened to double it would give "0.10000000149011612".
std::string numberText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Leading spaces, sign and digits, as the C library reads them; anything else ends the number.
int64_t textToInt64(const std::string& s) {
    errno = 0;
    // "12abc" gives 12, text without a leading number gives 0, and a number beyond 64 bits gives
    // the nearest limit.
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    return static_cast<int64_t>(v);
}

// Reads a fraction and an exponent, so "1.5e2" gives 150, where the integer reader stops at the
// point and gives 1.
double textToDouble(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Casting a double that does not fit into int64_t is undefined, so such values are caught before
// the cast. NaN and both infinities give 0 rather than a limit. Values in range lose their
// fraction toward zero: -2.7 gives -2.
int64_t doubleToInt64(double d) {
    if (!std::isfinite(d)) return 0;
    // The constant is 2 to the power 63, one more than the largest int64_t, so equality must be
    // caught too.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

const Value Value::Null;

Value::Value(int v) : type_(Type::INTEGER) { num_.i = v; }
Value::Value(int64_t v) : type_(Type::INTEGER) { num_.i = v; }
Value::Value(float v) : type_(Type::FLOAT) { num_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { num_.d = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { num_.b = v; }
// A null pointer becomes an empty text, since a std::string must not be built from null.
Value::Value(const char* v) : type_(Type::STRING), str_(std::make_unique<std::string>(v ? v : "")) {}
Value::Value(std::string v) : type_(Type::STRING), str_(std::make_unique<std::string>(std::move(v))) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vec_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& o) { copyFrom(o); }

Value::Value(Value&& o) noexcept
    : type_(o.type_), num_(o.num_), str_(std::move(o.str_)), vec_(std::move(o.vec_)), map_(std::move(o.map_)) {
    // The moved pointers are null already, but a tag left at STRING would make the next read of
    // the source dereference one.
    o.type_ = Type::NONE;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copy first: `o` may live inside this value's own container.
        Value tmp(o);
        *this = std::move(tmp);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        // Take o's parts before dropping ours, which may own o.
        Type t = o.type_;
        auto n = o.num_;
        auto s = std::move(o.str_);
        auto v = std::move(o.vec_);
        auto m = std::move(o.map_);
        // This is the last touch of o. In v = std::move(v.asValueVector()[0]) the source sits in
        // the vector that is replaced below and is destroyed with it.
        o.type_ = Type::NONE;
        type_ = t;
        num_ = n;
        str_ = std::move(s);
        vec_ = std::move(v);
        map_ = std::move(m);
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    type_ = Type::NONE;
    num_.i = 0;
    str_.reset();
    vec_.reset();
    map_.reset();
}

// Expects a target without storage of its own, as in the copy constructor: it fills the pointers
// that o has but clears none.
void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    num_ = o.num_;
    if (o.str_) str_ = std::make_unique<std::string>(*o.str_);
    if (o.vec_) vec_ = std::make_unique<ValueVector>(*o.vec_);
    if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::INTEGER: return num_.i;
        case Type::FLOAT: return doubleToInt64(num_.f);
        case Type::DOUBLE: return doubleToInt64(num_.d);
        case Type::BOOLEAN: return num_.b ? 1 : 0;
        case Type::STRING: return textToInt64(*str_);
        default: return 0;
    }
}

int Value::asInt() const { return clampToInt(asInt64()); }

// Wraps instead of clamping as asInt does: with a 32-bit unsigned int, -1 gives 4294967295.
unsigned int Value::asUnsignedInt() const { return static_cast<unsigned int>(asInt64()); }

double Value::asDouble() const {
    switch (type_) {
        case Type::INTEGER: return static_cast<double>(num_.i);
        case Type::FLOAT: return num_.f;
        case Type::DOUBLE: return num_.d;
        case Type::BOOLEAN: return num_.b ? 1.0 : 0.0;
        case Type::STRING: return textToDouble(*str_);
        default: return 0.0;
    }
}

float Value::asFloat() const {
    if (type_ == Type::FLOAT) return num_.f;
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    switch (type_) {
        case Type::INTEGER: return num_.i != 0;
        case Type::FLOAT: return num_.f != 0.f;
        case Type::DOUBLE: return num_.d != 0.0;
        case Type::BOOLEAN: return num_.b;
        case Type::STRING: {
            const std::string& s = *str_;
            // The comparison is exact, so "False" and "0.0" count as true, although the number 0.0
            // is false.
            return !(s.empty() || s == "0" || s == "false" || s == "no");
        }
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::INTEGER: return std::to_string(num_.i);
        case Type::FLOAT: return numberText(num_.f);
        case Type::DOUBLE: return numberText(num_.d);
        case Type::BOOLEAN: return num_.b ? "true" : "false";
        case Type::STRING: return *str_;
        default: return {};
    }
}

const ValueVector& Value::asValueVector() const { return type_ == Type::VECTOR ? *vec_ : kEmptyVector; }

// On a value of another kind this drops the old content. A non-const value picks this overload
// even for a plain read, so read through a const reference to keep the content.
ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) {
        reset();
        type_ = Type::VECTOR;
        vec_ = std::make_unique<ValueVector>();
    }
    return *vec_;
}

const ValueMap& Value::asValueMap() const { return type_ == Type::MAP ? *map_ : kEmptyMap; }

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) {
        reset();
        type_ = Type::MAP;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

// Kinds are not converted here: the integer 1 and the double 1.0 are unequal, though both read as
// 1.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::INTEGER: return num_.i == o.num_.i;
        case Type::FLOAT: return num_.f == o.num_.f;
        case Type::DOUBLE: return num_.d == o.num_.d;
        case Type::BOOLEAN: return num_.b == o.num_.b;
        case Type::STRING: return *str_ == *o.str_;
        case Type::VECTOR: return *vec_ == *o.vec_;
        case Type::MAP: return *map_ == *o.map_;
    }
    return false;
}

namespace {
// The caller writes the indent before each element, so only the closing bracket is padded here: at
// depth 1 elements get four spaces and the bracket two. Map entries come in the hash map's order,
// so equal maps may print differently.
void describe(const Value& v, std::ostringstream& out, int depth) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    switch (v.getType()) {
        case Value::Type::NONE: out << "null"; break;
        case Value::Type::STRING: out << '"' << v.asString() << '"'; break;
        case Value::Type::VECTOR:
            out << "[\n";
            for (const auto& e : v.asValueVector()) {
                out << pad << "  ";
                describe(e, out, depth + 1);
                out << "\n";
            }
            out << pad << "]";
            break;
        case Value::Type::MAP:
            out << "{\n";
            for (const auto& [k, e] : v.asValueMap()) {
                out << pad << "  " << k << ": ";
                describe(e, out, depth + 1);
                out << "\n";
            }
            out << pad << "}";
            break;
        default: out << v.asString(); break;
    }
}
}  // namespace

std::string Value::getDescription() const {
    std::ostringstream out;
    describe(*this, out, 0);
    return out.str();
}

}  // namespace eng
