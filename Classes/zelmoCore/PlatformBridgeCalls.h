#pragma once
// Every call out to the platform side, listed once. X(kind, name, (parameters), (arguments))
// expands per call; the bridge interface, the tracing bridge and the recording bridge are all
// made from this list, so a new call is added here and in the platform sides that implement it.
//
// Kinds: Done, a call without an answer (true when the platform side has the method); Flag, a
// yes/no query; Number, an integer query; Reply, a text query whose answer may be null.

#define ZELMO_BRIDGE_CALLS(X)                                                                 \
    X(Done, pay, (int billId), (billId))                                                      \
    X(Done, trackEvent, (const std::string& name, const std::string& params), (name, params)) \
    X(Flag, hasRewardAd, (const std::string& tag), (tag))                                     \
    X(Done, showRewardAd, (const std::string& tag, int requestNumber), (tag, requestNumber))  \
    X(Done, showFullAd, (const std::string& tag), (tag))                                      \
    X(Flag, isNetworkConnected, (), ())                                                       \
    X(Flag, isLogin, (), ())                                                                  \
    X(Done, login, (), ())                                                                    \
    X(Done, logout, (), ())                                                                   \
    X(Reply, me, (), ())                                                                      \
    X(Reply, getConfig, (int number), (number))                                               \
    X(Number, getRemoteConfigInt, (const std::string& key), (key))                            \
    X(Flag, getRemoteConfigBoolean, (const std::string& key), (key))                          \
    X(Done, toast, (const std::string& text), (text))                                         \
    X(Done, rate, (), ())                                                                     \
    X(Done, onQuit, (), ())                                                                   \
    X(Flag, hasNative, (const std::string& tag), (tag))                                       \
    X(Flag, hasNotch, (), ())                                                                 \
    X(Done, PostEmail, (const std::string& address, const std::string& text), (address, text))

// The arguments of a call after a leading one: ZELMO_BRIDGE_ARGS (a, b) is ", a, b", and
// ZELMO_BRIDGE_ARGS () nothing.
#define ZELMO_BRIDGE_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
