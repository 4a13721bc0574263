#pragma once
// Value controls: the progress bar (kind 4), the slider (11) and the text box (13).
#include <functional>
#include <memory>
#include <string>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIBase.h"

class UIProgressBar : public CreateSimpleT<UIProgressBar, UIBase> {
public:
    UIProgressBar(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    // 0-100. With `animate` the shown value moves there over a quarter second.
    void setPercent(float percent, bool animate);
    float getPercent() const { return target_; }
    float getShownPercent() const { return shown_; }

private:
    float target_ = 0;
    float shown_ = 0;
    float speed_ = 0;
};

class UISlider : public CreateSimpleT<UISlider, UIBase> {
public:
    using PercentChanged = std::function<void(UISlider*, int percent)>;

    UISlider(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    // 0-100; fires the percent-changed event when a drag changes it (not when code sets it).
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addPercentChangedEvent(PercentChanged handler) { changed_ = std::move(handler); }

protected:
    bool wantsTouch() const override { return true; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

private:
    void dragTo(eng::Touch* touch);

    int percent_ = 0;
    PercentChanged changed_;
};

class UIEditBox;

// What a text box tells its owner.
class UIEditBoxDelegate {
public:
    virtual ~UIEditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(UIEditBox*) {}
    virtual void editBoxEditingDidEnd(UIEditBox*) {}
    virtual void editBoxTextChanged(UIEditBox*, const std::string&) {}
    virtual void editBoxReturn(UIEditBox*) {}
};

class UIEditBox : public CreateSimpleT<UIEditBox, UIBase> {
public:
    UIEditBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    // Owned by the box.
    void setDelegate(std::unique_ptr<UIEditBoxDelegate> delegate) { delegate_ = std::move(delegate); }
    UIEditBoxDelegate* getDelegate() const { return delegate_.get(); }

    const std::string& getText() const { return text_; }
    // Code setting the text tells no one.
    void setText(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setPlaceHolder(const std::string& text) { placeHolder_ = text; }
    // 0: no limit (in code points).
    void setMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }

    // What the keyboard does (the host and tests feed these): the text the player typed, and
    // the return key.
    void inputText(const std::string& text);
    void pressReturn();

private:
    std::string limited(const std::string& text) const;

    std::string text_;
    std::string placeHolder_;
    int maxLength_ = 0;
    std::unique_ptr<UIEditBoxDelegate> delegate_;
};
