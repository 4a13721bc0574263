// The key table as a whole: every row comes back from the store after a restart through the same
// walk the loads use, a missing key reads as the field's own starting value, the stored texts
// keep their formats, and no two rows share a key.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "data/ECOManager.h"
#include "data/SavedKeys.h"
#include "data/WingmanManager.h"
#include "gamedata_fixture.h"

namespace {

using gdtest::GameDataTest;

// A value unlike the row's default, and different for every key (n counts the keys walked).
template <class T>
T sample(typename saved::Codec<T>::Default def, int n) {
    if constexpr (std::is_same_v<T, bool>) {
        return !def;
    } else if constexpr (std::is_same_v<T, int>) {
        return 1000 + n;
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(n) + 0.5f;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return (int64_t{1} << 31) + n;  // past 2038: only the low 32 bits are kept
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ",a," + std::to_string(n);
    } else {
        T flags;
        flags.set(flags.size() - 1);  // the highest bit is the first character
        flags.set(static_cast<std::size_t>(n) % flags.size());
        return flags;
    }
}

// What a restart gives back for a value saved as `v`.
template <class T>
T afterRestart(const T& v) {
    if constexpr (std::is_same_v<T, int64_t>) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    } else {
        return v;
    }
}

// The text the store must hold for a time or a flag set, built without the table's codecs.
template <class T>
std::string expectedText(const T& v) {
    if constexpr (std::is_same_v<T, int64_t>) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d",
                      static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
        return buf;
    } else {
        std::string text;
        for (std::size_t i = v.size(); i-- > 0;) text += v.test(i) ? '1' : '0';
        return text;
    }
}

// Calls f(entry, i, key, n) for every fixed key of the rows, n counting keys from 0.
template <class ForEach, class F>
void eachKey(ForEach forEach, F&& f) {
    int n = 0;
    forEach([&](const auto& entry) {
        using E = std::decay_t<decltype(entry)>;
        if constexpr (E::size() != 0) {
            for (std::size_t i = 0; i < E::size(); ++i) f(entry, i, std::string(entry.keyAt(i)), n++);
        }
    });
}

template <class Owner, class ForEach>
void expectDefaults(const Owner& loaded, const Owner& fresh, ForEach forEach) {
    eachKey(forEach, [&](const auto& entry, std::size_t i, const std::string& key, int) {
        EXPECT_EQ(entry.at(loaded, i), entry.at(fresh, i))
            << key << ": default read differs from the field's start";
    });
}

template <class Owner, class ForEach>
void setEvery(Owner& owner, ForEach forEach) {
    auto* store = eng::UserDefault::getInstance();
    eachKey(forEach, [&](const auto& entry, std::size_t i, const std::string&, int n) {
        using T = typename std::decay_t<decltype(entry)>::Value;
        entry.at(owner, i) = sample<T>(entry.def, n);
        saved::write(saved::Slot<std::decay_t<decltype(entry)>>{entry, i}, *store, owner);
    });
    store->flush();
}

template <class Owner, class ForEach>
void expectEvery(const Owner& owner, ForEach forEach) {
    auto* store = eng::UserDefault::getInstance();
    eachKey(forEach, [&](const auto& entry, std::size_t i, const std::string& key, int n) {
        using T = typename std::decay_t<decltype(entry)>::Value;
        const T set = sample<T>(entry.def, n);
        EXPECT_EQ(entry.at(owner, i), afterRestart(set)) << key;
        if constexpr (std::is_same_v<T, int64_t> ||
                      (!std::is_arithmetic_v<T> && !std::is_same_v<T, std::string>)) {
            EXPECT_EQ(store->getStringForKey(key, "<absent>"), expectedText(set)) << key;
        }
    });
}

const auto kGameData = [](auto&& visit) { gdkeys::forEachLoaded(visit); };
const auto kEco = [](auto&& visit) { ecokeys::forEach(visit); };
const auto kWingmen = [](auto&& visit) { wingmankeys::forEach(visit); };

class SavedKeys : public GameDataTest {};

TEST_F(SavedKeys, AnEmptyStoreReadsAsEveryFieldStarts) {
    const GameData fresh;
    expectDefaults(*loaded(), fresh, kGameData);
    const ECOManager eco;
    WingmanManager freshWingmen;
    auto* wingmen = SingletonT<WingmanManager>::getInstance();
    wingmen->load();
    // Nothing equipped reads as -1, while a wingman manager never loaded holds 0.
    freshWingmen.leftWingmanId = freshWingmen.rightWingmanId = -1;
    expectDefaults(*wingmen, freshWingmen, kWingmen);
    EXPECT_EQ(eco.coins, 0);
    EXPECT_EQ(eco.jewels, 0);
}

TEST_F(SavedKeys, EveryRowComesBackAfterARestart) {
    setEvery(*loaded(), kGameData);
    auto* wingmen = SingletonT<WingmanManager>::getInstance();
    wingmen->load();
    setEvery(*wingmen, kWingmen);
    setEvery(*SingletonT<ECOManager>::getInstance(), kEco);

    const GameData* back = restart();
    expectEvery(*back, kGameData);
    SingletonT<WingmanManager>::getInstance()->load();
    expectEvery(*SingletonT<WingmanManager>::getInstance(), kWingmen);
    expectEvery(*SingletonT<ECOManager>::getInstance(), kEco);
}

TEST_F(SavedKeys, AnUnreadRowIsWrittenButNeverLoaded) {
    loaded()->setHasBeenFreeSpin(true);
    EXPECT_TRUE(gdtest::store()->getBoolForKey(gdkeys::isHasBeenFreeSpin.key, false));
    EXPECT_FALSE(restart()->isHasBeenFreeSpin);
}

TEST(SavedKeysTable, NoTwoRowsShareAKey) {
    std::map<std::string, int> uses;
    std::vector<std::string> openPrefixes;
    const auto collect = [&](const auto& entry) {
        using E = std::decay_t<decltype(entry)>;
        if constexpr (E::size() == 0) {
            openPrefixes.push_back(entry.key);
        } else {
            for (std::size_t i = 0; i < E::size(); ++i) ++uses[std::string(entry.keyAt(i))];
        }
    };
    gdkeys::forEach(collect);
    ecokeys::forEach(collect);
    wingmankeys::forEach(collect);
    ++uses[daykeys::kLastRefreshDay];
    ++uses[purchasekeys::kRequests];

    for (const auto& [key, count] : uses) EXPECT_EQ(count, 1) << key;
    // An open family's keys are its prefix and digits only; none may be another row's key.
    for (const auto& prefix : openPrefixes) {
        EXPECT_EQ(uses.count(prefix), 0u) << prefix;
        for (const auto& [key, count] : uses) {
            const bool digitsAfter = key.size() > prefix.size() &&
                                     key.compare(0, prefix.size(), prefix) == 0 &&
                                     key.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
            EXPECT_FALSE(digitsAfter) << key << " could be a key of the family " << prefix;
        }
    }
    // The families reach their last numbers; the managers' rows are there too.
    for (const char* key :
         {"normalTopLevel", "planepowerlevel13", "planeshipcount10", "ispassmode127", "LevelBestScore1272",
          "LevelKillPercent1272", "passbossmode20", "BossBestScore202", "completOnlineGift", "coin", "jewel",
          "rightWingmanLevelLimit7", "chipCount8"}) {
        EXPECT_EQ(uses.count(key), 1u) << key;
    }
}

}  // namespace
