#pragma once
// The grade of a treasure box; also the row of the lucky-box table its opening draws from.
namespace zelmo {

enum class LuckyBoxGrade : int {
    Common = 0,
    Rare = 1,
    Epic = 2,
};

}  // namespace zelmo
