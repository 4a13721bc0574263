#pragma once
// Localized texts by key. The index file lists the language tags ("EN", "Scn", "Tcn", "jp");
// each tag's texts live in "i18n/<tag>/data.bin". Only listed tags are ever opened, so a tag
// from saved state can never name another file.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zelmoCore/SingletonT.h"

class MultiLanguageManager {
public:
    static MultiLanguageManager* getInstance() { return SingletonT<MultiLanguageManager>::getInstance(); }

    // Reads the index of tags. The texts of the default tag are loaded at once.
    bool initWithFile(const std::string& path);
    // The index from text already in memory (tests, packer); `source` names it in log lines.
    bool loadIndex(std::string_view text, const std::string& source);

    // Switches to the texts of a listed tag; an unknown tag or an unreadable file keeps the
    // current texts (with a log line) and answers false.
    bool changeLanguageByTag(const std::string& tag);
    // Replaces the current texts by those in `text` under `tag` (tests, packer).
    bool loadTexts(const std::string& tag, std::string_view text, const std::string& source);

    // The text of `key` in the current language. A missing key answers the key itself when
    // `keyWhenMissing` is set, else the empty text. Interpret type 0 takes the key as it
    // stands; it is the only type our data uses.
    std::string getString(const std::string& key, int interpretType = 0, bool keyWhenMissing = true) const;
    bool hasString(const std::string& key) const { return texts_.count(key) != 0; }

    const std::string& getCurrentTag() const { return currentTag_; }
    const std::string& getDefaultTag() const { return defaultTag_; }
    const std::map<std::string, std::string, std::less<>>& getAllStrings() const { return texts_; }
    const std::vector<std::string>& getTags() const { return tags_; }
    bool isKnownTag(const std::string& tag) const;
    // "i18n/<tag>/data.bin" beside the index.
    std::string textFileForTag(const std::string& tag) const;

    void clear();

private:
    std::string baseDir_ = "i18n/";
    std::vector<std::string> tags_;
    std::string defaultTag_;
    std::string currentTag_;
    std::map<std::string, std::string, std::less<>> texts_;
};
