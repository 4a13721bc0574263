#pragma once
// One finished video pays one form. A video's result is a refresh event that reaches every
// open form listening under its name ("RewardAD_extra" reaches "DB_AD" and "poptips_AD" alike),
// but one video is one reward: the form that asked for it is paid, or, when that form no
// longer listens, the first listener of that delivery. Kept per event name.
#include <map>
#include <string>

#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIBase.h"

namespace zelmo {

class VideoPayout {
public:
    static VideoPayout* getInstance() { return SingletonT<VideoPayout>::getInstance(); }

    // `form` has asked for a video whose success arrives as `event`.
    void ask(const std::string& event, UIBase* form);
    // Whether `form`, running its `event` hook, is the one to pay: yes at most once per
    // delivery, and never while the asker is still listening and is another form.
    bool claim(const std::string& event, UIBase* form);

private:
    struct Waiting {
        UIWeakRef asker;
        unsigned long long paidFrame = ~0ull;
    };
    std::map<std::string, Waiting> waiting_;
};

}  // namespace zelmo
