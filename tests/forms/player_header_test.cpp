// The player header as the hangar, the box, the wheel and the store configure it: the local
// name or the profile, a cached picture fitted onto the avatar, the counts kept current, the
// store buttons, and the hangar's all-or-nothing rule.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "forms/PlayerHeader.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/support/local_http.h"
#include "shell/support/shell_fixture.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::PlayerHeader;

// Opens the four forms that carry a player header and compares their labels and avatar with the
// game data or with a scripted login. The table says which control plays which part in each form,
// so one loop can run the same checks on them. Login answers and cached pictures are put in place
// before a form opens, and each pass closes its forms before the next begins. Separate tests cover
// a picture that arrives late, counts that change while a form is open, a layout without the
// avatar, and the store buttons.
struct HeaderForm {
    const char* name;
    const char* nameLabel;
    const char* avatar;
    const char* jewels;
    const char* coins;
};
// The same control name can mean different things: tb1 is the jewel count in "upgrade" but the
// player's name in the other three forms.
constexpr HeaderForm kForms[] = {
    {"upgrade", "tb44", "or39", "tb1", "tb2"},
    {"box", "tb1", "or3", "tb2", "tb3"},
    {"wheel", "tb1", "or3", "tb2", "tb3"},
    {"store", "tb1", "or3", "tb2", "tb3"},
};

class Header : public formstest::GameFormsTest {
protected:
    // An absent control or one that is not a label gives "<missing>", so the comparison fails with
    // a readable text instead of a null dereference.
    std::string text(const std::string& form, const std::string& name) {
        auto* label = dynamic_cast<UILabelBase*>(control(form, name));
        return label ? label->getString() : "<missing>";
    }
    // The profile JSON is joined from plain pieces without escaping, so neither argument may
    // contain a quote or a backslash.
    void logIn(const std::string& name, const std::string& picture) {
        bridge->answerBool("isLogin", true);
        bridge->answerMe("{\"name\":\"" + name + "\",\"picture\":{\"data\":{\"url\":\"" + picture + "\"}}}");
    }
    // The key must equal the picture address in the profile, because the header looks for the
    // texture under that address.
    void cache(const std::string& key, unsigned width, unsigned height) {
        const std::string png = shelltest::pngHeader(width, height);
        eng::Director::getInstance()->getTextureCache()->addImage(
            reinterpret_cast<const unsigned char*>(png.data()), png.size(), key);
    }
    // Removal from the screen is deferred by a tick, so the closing step clears the old forms
    // before another one opens.
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
};

TEST_F(Header, EachFormShowsTheLocalNameWhileLoggedOut) {
    gameData()->myName = "Pilot";
    // The unanswered login question has to come first, since nothing in this test takes an answer
    // back once it is given.
    for (const bool absent : {true, false}) {
        if (!absent) bridge->answerBool("isLogin", false);
        for (const HeaderForm& form : kForms) {
            SCOPED_TRACE(form.name);
            ui->popUpFormByName(form.name);
            EXPECT_EQ(text(form.name, form.nameLabel), "Pilot");
            EXPECT_EQ(text(form.name, form.jewels), std::to_string(eco()->jewels));
            EXPECT_EQ(text(form.name, form.coins), std::to_string(eco()->coins));
            // While logged out, the header must not even ask the bridge for a profile.
            EXPECT_EQ(bridge->count("me"), 0);
            closeAll();
        }
    }
}

TEST_F(Header, ProfileNamesAreCutToSixteenBytesAtACharacterBoundary) {
    // The last name is 15 letters plus a three-byte character, 18 bytes in all. A plain cut at 16
    // would leave one stray byte of that character, so it goes as a whole and 15 bytes remain.
    const std::pair<std::string, std::string> names[] = {
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnop"},
        {"abcdefghijklmno\xe2\x82\xac", "abcdefghijklmno"},
    };
    for (const auto& [name, shown] : names) {
        logIn(name, "");
        for (const HeaderForm& form : kForms) {
            SCOPED_TRACE(form.name);
            ui->popUpFormByName(form.name);
            EXPECT_EQ(text(form.name, form.nameLabel), shown);
            closeAll();
        }
    }
}

TEST_F(Header, ACachedPictureFillsTheAvatar) {
    const std::string address = "https://pictures.example/a.png";
    // Width and height differ so that a swapped or shared scale would show.
    cache(address, 40, 80);
    logIn("Ann", address);
    for (const HeaderForm& form : kForms) {
        SCOPED_TRACE(form.name);
        ui->popUpFormByName(form.name);
        auto* avatar = dynamic_cast<UIAniBox*>(control(form.name, form.avatar));
        ASSERT_NE(avatar, nullptr);
        eng::Node* picture = avatar->getChildByTag(PlayerHeader::kPictureTag);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(avatar->getEditorLook(), 1);
        // Each axis is scaled on its own to fill the box. On an avatar of 80 by 80, this 40 by 80
        // picture would get scales 2 and 1.
        EXPECT_FLOAT_EQ(picture->getScaleX(), avatar->getContentSize().width / 40.f);
        EXPECT_FLOAT_EQ(picture->getScaleY(), avatar->getContentSize().height / 80.f);
        closeAll();
    }
}

TEST_F(Header, APictureThatArrivesAfterTheFormClosedIsOnlyCached) {
    shelltest::LocalHttp pictures([](httplib::Server& server) {
        server.Get("/me.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(shelltest::pngHeader(64, 32), "image/png");
        });
    });
    const std::string address = pictures.base() + "/me.png";
    logIn("Ann", address);
    ui->popUpFormByName("box");
    // No tick runs between opening and closing, so the answer has to find the form already off the
    // stack.
    ui->removePopUpFormByName("box");
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    EXPECT_TRUE(stepUntil([&] { return textures->getTextureForKey(address) != nullptr; }));
    // Two more ticks let work that was queued along with the download run while the form is gone.
    step(2);
    // The next box finds it in the cache.
    ui->popUpFormByName("box");
    auto* avatar = dynamic_cast<UIAniBox*>(control("box", "or3"));
    EXPECT_NE(avatar->getChildByTag(PlayerHeader::kPictureTag), nullptr);
}

TEST_F(Header, CountsChangedWhileOpenShowAtTheNextTick) {
    ui->popUpFormByName("wheel");
    eco()->plusCoin(250);
    // The coin total changes at once, but the label keeps the old number until the refresh is
    // delivered in the next tick.
    EXPECT_NE(text("wheel", "tb3"), std::to_string(eco()->coins));
    step();
    EXPECT_EQ(text("wheel", "tb3"), std::to_string(eco()->coins));
}

TEST_F(Header, TheHangarShowsNothingWithoutItsAvatar) {
    // This layout has the three labels and a store button but no or39. The dashes are marks that
    // would be overwritten if the header were set up in part.
    loadLayouts({R"({"name":"upgrade","elements":[{"name":"tb44","kind":2,"text":"-"},{"name":"tb1","kind":2,"text":"-"},
        {"name":"tb2","kind":2,"text":"-"},{"name":"bt1","kind":1}]})"});
    UIBase* holder = ui->popUpFormByName("upgrade");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(text("upgrade", "tb44"), "-");
    EXPECT_EQ(text("upgrade", "tb1"), "-");
    EXPECT_EQ(text("upgrade", "tb2"), "-");
    // The holder's first element is the form object, which would own the refresh handler if one
    // had been registered.
    EXPECT_FALSE(ui->hasUIRefreshFunction("updateCoinUI", holder->getElements().front()));
    tapIn("upgrade", "bt1");
    EXPECT_FALSE(isOpen("store"));
}

TEST_F(Header, StoreButtonsOpenTheirPage) {
    struct Case {
        const char* form;
        const char* button;
        int page;
        // Tells whether the form is still open beneath the store after the tap. In these cases
        // only "box" closes itself.
        bool formStays;
    };
    const Case cases[] = {
        {"upgrade", "bt1", 0, true}, {"upgrade", "bt2", 1, true}, {"upgrade", "bt3", 2, true},
        {"box", "bt1", 0, false},    {"box", "bt2", 1, false},    {"wheel", "bt1", 0, true},
        {"wheel", "bt2", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "/" + c.button);
        // No page has the number -1, so a tap that does nothing cannot pass on the value left by
        // the case before.
        gameData()->storeTab = -1;
        ui->popUpFormByName(c.form);
        step();
        tapIn(c.form, c.button, 1);
        EXPECT_EQ(gameData()->storeTab, c.page);
        EXPECT_TRUE(isOpen("store"));
        EXPECT_EQ(isOpen(c.form), c.formStays);
        closeAll();
    }
}

}  // namespace
