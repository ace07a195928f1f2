#pragma once
// A small board to try rules on: a map, a launcher ball of a chosen kind shot straight into a cell,
// and the board, score and state afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardGrid.h"
#include "board/MapText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/App.h"
#include "game/GameData.h"
#include "sim/HeadlessGame.h"
#include "support/CleanProcess.h"

struct Lab {
    explicit Lab(std::string_view map, int balls = 20, int level = 5, int seed = 1) {
        MapText::ParseResult parsed = MapText::Parse(map);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        HeadlessOptions o;
        o.map = parsed.map;
        o.balls = balls;
        o.level = level;
        o.seed = seed;
        o.loadTables = false;
        game = std::make_unique<HeadlessGame>(o);
        game->Start();
        stop = game->RunUntilIdle();
    }

    BoardManager& board() { return game->board(); }
    GameData& data() { return App::GameData(); }
    static int Cell(std::string_view key) { return BoardGrid::ParseKey(key); }
    Chess* At(std::string_view key) { return board().chessDic().Get(Cell(key)); }

    // Makes the launcher ball `kind` and shoots it into the cell; runs until the board settles again.
    HeadlessGame::Stop Shot(BallColor kind, std::string_view key) {
        Chess* now = board().ballNow();
        EXPECT_NE(now, nullptr);
        if (!now)
            return HeadlessGame::Stop::Stuck;
        if (now->color() != kind)
            now->SetColor(kind);
        EXPECT_TRUE(game->ShootAt(Cell(key)));
        stop = game->RunUntilIdle();
        return stop;
    }
    // Shoots and stops at the moment the ball has arrived and the shot was resolved.
    void ShotUntilArrival(BallColor kind, std::string_view key) {
        Chess* now = board().ballNow();
        ASSERT_NE(now, nullptr);
        if (now->color() != kind)
            now->SetColor(kind);
        ASSERT_TRUE(game->ShootAt(Cell(key)));
        ASSERT_TRUE(game->RunUntil([&] { return board().flyingBall() == nullptr; }));
    }
    std::vector<std::string> Board() { return board().MapLines(); }
    int Score() { return data().mScore; }
    GameState State() { return game->state(); }
    int Count(std::string_view event) const {
        int n = 0;
        for (const auto& e : game->events())
            n += e.name == event ? 1 : 0;
        return n;
    }
    bool Heard(std::string_view clip) const {
        for (const auto& s : game->sounds()) {
            if (s == clip)
                return true;
        }
        return false;
    }

    testsupport::CleanProcess clean; // first: reset before the game is made and after it is gone
    std::unique_ptr<HeadlessGame> game;
    HeadlessGame::Stop stop = HeadlessGame::Stop::Stuck;
};

// Line text of a board line (11 characters, '0' for empty), for readable expectations.
inline std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
    std::vector<std::string> out;
    for (const char* l : lines) {
        std::string s(l);
        s.resize(11, '0');
        out.push_back(s);
    }
    return out;
}
