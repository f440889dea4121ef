#pragma once
// Moves that solve each stage of the source of filth from its start, the last of them completing it: the board's
// rule tests play them on the rule, the mini-game's tests by drags.
#include <utility>
#include <vector>

#include "game/levels/levelext/mg_sourceoffilth4/filth_board.hpp"

namespace curio::test {

inline const std::vector<std::pair<int, game::HexCell>> kFilthSolves[game::FilthBoard::kStages] = {
    {{1, {2, 5}}, {2, {1, 3}}, {3, {1, 4}}, {4, {2, 4}}},
    {{1, {3, 4}}, {3, {2, 2}}, {2, {1, 4}}, {4, {2, 3}}, {5, {1, 3}}, {6, {2, 4}}},
    {{1, {1, 1}},
     {2, {1, 4}},
     {4, {2, 5}},
     {6, {1, 2}},
     {7, {2, 3}},
     {8, {2, 2}},
     {5, {3, 4}},
     {3, {1, 5}},
     {9, {1, 3}}},
};

}  // namespace curio::test
