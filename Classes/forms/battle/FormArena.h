#pragma once
// The arena board "arena": the rank-board pattern (RankBoard.h) on the arena's leaderboard, tickets
// and fields.
#include "forms/battle/RankBoard.h"
#include "zelmoCore/CreateT.h"

namespace zelmo {

class FormArena : public CreateSimpleT<FormArena, RankBoard> {
public:
    class ArenaRankItem : public CreateSimpleT<ArenaRankItem, RankRow> {
    public:
        explicit ArenaRankItem(LeaderBoardData entry) : CreateSimpleT("arena", std::move(entry)) {}
    };

    explicit FormArena(CustomControlCreateFuncParameters&& params)
        : CreateSimpleT(RankBoardKind::arena(), std::move(params)) {}

protected:
    UIBase* makeRow(const LeaderBoardData& entry) const override { return ArenaRankItem::create(entry); }
};

}  // namespace zelmo
