#pragma once
// The social-login profile parsed from the bridge's `me` text: name, id and picture address.
// A plain value; any text gives a profile, fields it does not provide stay empty.
#include <string>

class FBRole {
public:
    explicit FBRole(const char* text);
    explicit FBRole(const std::string& text) : FBRole(text.c_str()) {}

    // Sets the fields the text provides; the others keep their values.
    void praseJson(const char* text);

    std::string name;
    std::string id;
    std::string pictureUrl;
};
