#pragma once
// The engine's file access with the resource-file hook: whole-file text and data reads prefer
// the enciphered twin (path + ".meta") when one exists in the packaged data. Twins are looked
// up only in the packaged-data search paths, never in the writable folder, so nothing written
// at run time can stand in for a packaged file. The raw read is not hooked.
#include <string>
#include <utility>

#include "engine/platform/FileUtils.h"

class FileUtilsExtendAndroid : public eng::FileUtils {
public:
    // `key` deciphers every twin this instance reads.
    explicit FileUtilsExtendAndroid(std::string key) : key_(std::move(key)) {}
    ~FileUtilsExtendAndroid() override = default;

    std::string getStringFromFile(const std::string& filename) override;
    eng::Data getDataFromFile(const std::string& filename) override;

private:
    // Full path of the packaged twin of `filename`, or "" when there is none.
    std::string findTwin(const std::string& filename) const;

    const std::string key_;
};
