/*
 * Enciphers packaged files into twins that stand beside them under a longer name. writeMetaTwin
 * handles one file from reading to writing, and writeMetaTwinsFromList runs it for the paths in a
 * list, removing each plain copy once its twin is written. The list is worked through line by line
 * and stops at the first error, so entries before the failing one stay converted.
 */
#include "tools/lib/MetaCipher.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "data/MetaTwinFile.h"

namespace tools {

namespace fs = std::filesystem;

std::vector<unsigned char> encipherMeta(const std::vector<unsigned char>& plain, const std::string& key) {
    return MetaTwinFile::encipher(plain.data(), plain.size(), key);
}

bool writeMetaTwin(const fs::path& plain, const std::string& key, std::string& error) {
    std::ifstream in(plain, std::ios::binary);
    if (!in) {
        error = "cannot read " + plain.string();
        return false;
    }
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<unsigned char> twin = encipherMeta(bytes, key);
    const fs::path target = plain.string() + MetaTwinFile::kSuffix;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(twin.data()), static_cast<std::streamsize>(twin.size()));
    // Closing flushes the last buffered bytes, so the check below also sees a write that fails
    // this late.
    out.close();
    if (!out) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

namespace {

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// True when `rel` is relative and stays inside the folder.
bool staysInside(const fs::path& rel) {
    if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return false;
    // Normalising first folds "a/../b" to "b", which passes, while "a/../../b" becomes "../b" and
    // is refused.
    for (const auto& part : rel.lexically_normal())
        if (part == "..") return false;
    return true;
}

}  // namespace

bool writeMetaTwinsFromList(const fs::path& listFile, const fs::path& dataDir, const std::string& key,
                            std::string& error) {
    std::ifstream list(listFile);
    if (!list) {
        error = "cannot read " + listFile.string();
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(list, line)) {
        ++number;
        const size_t hash = line.find('#');
        // The comment is cut before trimming, so a line with just a comment ends up empty and is
        // skipped.
        if (hash != std::string::npos) line.erase(hash);
        const std::string entry = trim(line);
        if (entry.empty()) continue;
        const fs::path rel(entry);
        const std::string where = listFile.string() + ":" + std::to_string(number) + ": ";
        if (!staysInside(rel)) {
            error = where + "\"" + entry + "\" must be a relative path inside the data folder";
            return false;
        }
        const fs::path plain = dataDir / rel;
        // A path listed twice fails here the second time, because the first pass has already
        // removed its plain copy.
        if (!fs::is_regular_file(plain)) {
            error = where + "no packaged file \"" + entry + "\"";
            return false;
        }
        if (!writeMetaTwin(plain, key, error)) {
            error = where + error;
            return false;
        }
        std::error_code ec;
        fs::remove(plain, ec);
        if (ec) {
            error = where + "cannot remove the plain copy: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace tools
