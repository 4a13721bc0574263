#pragma once
// The subscription offer "yueka": the two subscriptions (bills 1 and 2), or the subscribed
// label while one is held, and the links to the terms of use and the privacy policy.
#include <string>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSubscribe : public CreateSimpleT<FormSubscribe, UICustomBase> {
public:
    // Where the two links lead (settings).
    static inline std::string termsPageAddress = "https://www.mordavel.example/terms";
    static inline std::string privacyPageAddress = "https://www.mordavel.example/privacy";

    explicit FormSubscribe(CustomControlCreateFuncParameters&& params);
    ~FormSubscribe() override;

private:
    void showSubscribed();
};

}  // namespace zelmo
