#include "common/DcUtil.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "zelmoCore/JsonData.h"
#include "zelmoCore/PlatformBridge.h"

namespace {

// The analytics server's config numbers.
constexpr int kAppIdConfig = 1;
constexpr int kVersionConfig = 9;
constexpr int kUserIdConfig = 11;

void fill(std::string& value, int number) {
    if (!value.empty()) return;
    auto answer = PlatformBridge::get()->getConfig(number);
    if (!answer) {
        // No such method: kept for the rest of the run, never asked again.
        value = "{}";
        return;
    }
    if (*answer) value = **answer;  // a null answer stays empty and is asked again
}

}  // namespace

const std::string& DcUtil::getAppid() {
    fill(appid, kAppIdConfig);
    return appid;
}

const std::string& DcUtil::getUid() {
    fill(uid, kUserIdConfig);
    return uid;
}

const std::string& DcUtil::getVersion() {
    fill(version, kVersionConfig);
    return version;
}

bool DcUtil::loadSettingsText(std::string_view text, const std::string& source) {
    settingsRead_ = true;
    rapidjson::Document doc;
    std::string why;
    if (!zelmo_json::parseText(doc, text, why) || !doc.IsObject()) {
        ENG_LOGW("analytics settings %s: not a JSON object (%s), keeping %s", source.c_str(),
                 why.empty() ? "another type" : why.c_str(), dotUrl.c_str());
        return false;
    }
    const rapidjson::Value& root = doc;
    const auto it = root.FindMember("dotUrl");
    if (it == root.MemberEnd() || !it->value.IsString()) {
        ENG_LOGW("analytics settings %s: no \"dotUrl\" text, keeping %s", source.c_str(), dotUrl.c_str());
        return false;
    }
    std::string url(it->value.GetString(), it->value.GetStringLength());
    if (!eng::HttpClient::isWebUrl(url)) {
        ENG_LOGW("analytics settings %s: \"dotUrl\" must be an http or https address", source.c_str());
        return false;
    }
    dotUrl = std::move(url);
    return true;
}

bool DcUtil::loadSettings(const std::string& path) {
    settingsRead_ = true;
    // The text read alone decides: an enciphered twin may ship without the plain file.
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        ENG_LOGI("no analytics settings %s, using %s", path.c_str(), dotUrl.c_str());
        return false;
    }
    return loadSettingsText(text, path);
}

void DcUtil::reset() {
    dotUrl = kDefaultDotUrl;
    appid.clear();
    uid.clear();
    version.clear();
    settingsRead_ = false;
}

void DcUtil::ensureSettings() {
    if (!settingsRead_) loadSettings();
}

void DcUtil::send(const std::string& url, const std::string& body) {
    auto* request = new eng::HttpRequest();
    request->setRequestType(eng::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([](eng::HttpClient*, eng::HttpResponse*) {});
    eng::HttpClient::getInstance()->send(request);
    request->release();
}

void DcUtil::onEvent(const std::string& name) {
    ENG_LOGD("DcUtil event %s", name.c_str());
    ensureSettings();
    // Asked in this order, before the body is built.
    const std::string& app = getAppid();
    const std::string& user = getUid();
    const std::string& ver = getVersion();
    // Built as a string, so no app id, user id or name is ever cut or overruns a buffer.
    const std::string body =
        "&appid=" + app + "&uid=" + user + "&event1=&event2=&event3=" + name + "&version=" + ver;
    send(dotUrl + "/OnEventVer", body);
}

void DcUtil::postLevel(const char* path, int levelId) {
    const std::string body = "&appid=" + appid + "&uid=" + uid + "&level_id=" + std::to_string(levelId) +
                             "&level_name=&version=" + version;
    send(dotUrl + path, body);
}

void DcUtil::startLevel(int levelId) {
    ENG_LOGD("DcUtil level start %d", levelId);
    ensureSettings();
    getAppid();
    getUid();
    getVersion();
    postLevel("/StartLevelVer", levelId);
}

// Level results count only for a known app and player.
void DcUtil::postKnownLevel(const char* path, int levelId) {
    ENG_LOGD("DcUtil level %s %d", path + 1, levelId);
    ensureSettings();
    // All three are asked first, as the other reports do.
    const bool hasApp = !getAppid().empty();
    const bool hasUser = !getUid().empty();
    getVersion();
    if (hasApp && hasUser) postLevel(path, levelId);
}

void DcUtil::finishLevel(int levelId) {
    postKnownLevel("/LevelSuccessVer", levelId);
}

int DcUtil::levelId(int level, int difficulty) {
    static constexpr int kOffset[] = {0, 1000, 10000};
    return difficulty >= 0 && difficulty <= 2 ? level + kOffset[difficulty] : -1;
}

void DcUtil::failLevel(int levelId) {
    postKnownLevel("/LevelFailedVer", levelId);
}
