#pragma once
// The level panel "prepare", opened from a level map: the level's title, stars, difficulty and
// rewards, the player header, the prop boxes and the plane to fly, and the start button. Its
// story variant serves story levels, its boss variant the boss levels the boss map reopens; in
// any other mode only the plane, start and spare buttons are bound. Everything it shows and
// hands over lives in GameData and DungeonManager.
#include "forms/hub/LevelPanel.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormMapIn : public CreateSimpleT<FormMapIn, UICustomBase> {
public:
    explicit FormMapIn(CustomControlCreateFuncParameters&& params);
    ~FormMapIn() override;

    void clearData();
    void initUIStatus();
    void initNomalUIStatus();
    void initBossUIStatus();
    void initTypeButton();
    void refreshKillPercent();
    void initPropCheckBox();
    bool isHasBeenChooseProp(int prop) const;
    void showChoosePlaneShip();

    int getSelectedDifficulty() const { return selectedDifficulty_; }
    int getPanelMode() const { return panelMode_; }

private:
    // The difficulty's button in its selected look, the others plain; the choice is handed over.
    void markDifficulty(int difficulty);
    void selectDifficulty(int difficulty);
    void fillTitle();
    // The road of the start button, decided when the tap ends.
    void startDecision();
    void storyStart();
    void bossStart();

    int selectedDifficulty_ = 0;
    int panelMode_ = 0;
    int levelIndex_ = 0;
    int bossIndex_ = 0;
    PropBoxes props_;
    PlanePicture plane_;
};

}  // namespace zelmo
