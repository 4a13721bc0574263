#pragma once
// The engine's dictionary value: what a property list holds. A Value is empty, a number, a
// bool, a text, a vector of values or a map from text to value, and converts between the
// scalar kinds on request (a text "12" reads as 12, a number as its text).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    explicit Value(int v);
    explicit Value(int64_t v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Scalar conversions never fail: what cannot convert gives 0, false or "".
    int asInt() const;
    int64_t asInt64() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    // A number is true when not 0; a text when it is not "", "0", "false" or "no".
    bool asBool() const;
    std::string asString() const;

    // The held container, or an empty one for another kind. The non-const forms turn a value
    // of another kind into an empty container first, so a caller can fill it.
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // A readable dump for logs and test failures.
    std::string getDescription() const;

private:
    void reset();
    void copyFrom(const Value& o);

    Type type_ = Type::NONE;
    union {
        int64_t i;
        float f;
        double d;
        bool b;
    } num_{};
    std::unique_ptr<std::string> str_;
    std::unique_ptr<ValueVector> vec_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace eng
