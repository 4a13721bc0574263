// Profile pictures: fetched over http(s), kept in the texture cache under their address and on
// disk under a hash of it, so an address can never choose where a file is written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ServerFunction.h"

namespace {

// Ends in a slash because picturePath joins the folder and the file name without adding one.
constexpr const char* kPictureFolder = "pictures/";

// FNV-1a, 64 bits, as 16 hex digits: a stable file name that says nothing about the address.
std::string pictureFileName(const std::string& address) {
    std::uint64_t h = 14695981039346656037ull;
    // Each byte is mixed in by xor first and multiplied after, wrapping at 64 bits. The order and
    // both constants decide the file names, so changing them would orphan the pictures already on
    // disk. Unsigned char keeps bytes above 127 from being sign-extended.
    for (unsigned char c : address) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // 16 digits, ".img" and the terminator take 21 bytes. The zero padding keeps names equally
    // long even when the hash starts with zeros.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(h));
    return name;
}

std::string picturePath(const std::string& address) {
    return eng::FileUtils::getInstance()->getWritablePath() + kPictureFolder + pictureFileName(address);
}

// The texture of the bytes under the address, or null when they are not a picture.
eng::Texture2D* textureOf(const unsigned char* bytes, size_t size, const std::string& address) {
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    eng::Texture2D* texture = cache->addImage(bytes, size, address);
    return texture && !texture->isPlaceholder() ? texture : nullptr;
}

// Carries the address rather than the texture pointer, which could dangle if the cache let the
// texture go before the delayed call runs.
void answerLater(std::function<void(eng::Texture2D*)> done, std::string address) {
    zelmo::later([done = std::move(done), address = std::move(address)] {
        // Looked up again: the cache may have dropped it in between.
        done(eng::Director::getInstance()->getTextureCache()->getTextureForKey(address));
    });
}

}  // namespace

// Tries the texture cache, then the disk, then the network, and a hit further down fills the
// stages above it: a kept file enters the cache, a download enters both.
void ServerFunction::cacheImage(const std::string& address, std::function<void(eng::Texture2D*)> done) {
    // With a do-nothing handler in place, the paths below can call `done` without testing it.
    if (!done) done = [](eng::Texture2D*) {};
    if (!eng::HttpClient::isWebUrl(address)) {
        ENG_LOGW("ServerFunction: a picture address must start with http:// or https://; not fetched");
        answerLater(std::move(done), std::string());
        return;
    }
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    if (cache->getTextureForKey(address)) {
        answerLater(std::move(done), address);
        return;
    }

    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string path = picturePath(address);
    if (files->isFileExist(path)) {
        const eng::Data bytes = files->getRawDataFromFile(path);
        // textureOf stores the picture in the cache under the address, which is where answerLater
        // looks it up.
        if (textureOf(bytes.getBytes(), bytes.getSize(), address)) {
            answerLater(std::move(done), address);
            return;
        }
        ENG_LOGW("ServerFunction: the kept picture %s is damaged; fetching it again",
                 pictureFileName(address).c_str());
        // With the file gone, a failed download does not leave the damaged copy to be read again
        // next time; control goes on to the network request.
        std::remove(path.c_str());
    }

    auto* request = new eng::HttpRequest();
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setUrl(address);
    // Address and path are captured by value because the callback runs after this function's
    // locals are gone.
    request->setResponseCallback([address, path, done = std::move(done)](eng::HttpClient*,
                                                                         eng::HttpResponse* response) {
        std::vector<char>* body = response ? response->getResponseData() : nullptr;
        // Evaluated left to right, so the response and body are tested before use. Only status 200
        // counts: a 404 with an error page as its body ends in null.
        const bool ok =
            response && response->isSucceed() && response->getResponseCode() == 200 && body && !body->empty();
        if (!ok) {
            ENG_LOGW("ServerFunction: picture not fetched (status %ld)",
                     response ? response->getResponseCode() : -1L);
            done(nullptr);
            return;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(body->data());
        eng::Texture2D* texture = textureOf(bytes, body->size(), address);
        // Decoding comes before the write, so bytes that are no picture do not reach the disk.
        if (!texture) {
            ENG_LOGW("ServerFunction: the fetched picture is not a PNG or JPEG image");
            done(nullptr);
            return;
        }
        eng::FileUtils* fu = eng::FileUtils::getInstance();
        fu->createDirectory(fu->getWritablePath() + kPictureFolder);
        // A failed write is only logged; the texture is already in memory and still goes to the
        // handler.
        if (!fu->writeDataToFile(eng::Data(bytes, body->size()), path))
            ENG_LOGW("ServerFunction: the picture could not be kept on disk");
        done(texture);
    });
    eng::HttpClient::getInstance()->send(request);
    request->release();
}
