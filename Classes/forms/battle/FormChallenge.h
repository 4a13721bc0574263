#pragma once
// The challenge board "challenge": the rank-board pattern (RankBoard.h) on the challenge's leaderboard,
// tickets and fields.
#include "forms/battle/RankBoard.h"
#include "zelmoCore/CreateT.h"

namespace zelmo {

class FormChallenge : public CreateSimpleT<FormChallenge, RankBoard> {
public:
    class ChallengeRankItem : public CreateSimpleT<ChallengeRankItem, RankRow> {
    public:
        explicit ChallengeRankItem(LeaderBoardData entry) : CreateSimpleT("challenge", std::move(entry)) {}
    };

    explicit FormChallenge(CustomControlCreateFuncParameters&& params)
        : CreateSimpleT(RankBoardKind::challenge(), std::move(params)) {}

protected:
    UIBase* makeRow(const LeaderBoardData& entry) const override { return ChallengeRankItem::create(entry); }
};

}  // namespace zelmo
