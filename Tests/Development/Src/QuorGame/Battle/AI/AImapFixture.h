// AI maps for the board tests: a map decoded from cells drawn in the test, or
// the sample board of Content/AImap (its text, or the package the build
// compiled it into).
#pragma once

#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/TextAsset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// 512 x 512 cells, all of one value, with rectangles set by Fill.
struct FAImapCells
{
    TArray<uint8> Cells = TArray<uint8>(size_t(AIMAP_CELL_COUNT), 0);

    FAImapCells& Fill(int32 X0, int32 Y0, int32 X1, int32 Y1, uint8 Value)
    {
        for (int32 Y = Y0; Y <= Y1; ++Y)
            for (int32 X = X0; X <= X1; ++X)
                Cells[size_t(Y * AIMAP_CELLS_PER_SIDE + X)] = Value;
        return *this;
    }
};

// A decoded map (rooted) of those cells, with the board centred on the world origin.
inline UQuorBattleAImap* MakeAImap(const FAImapCells& Cells, float OriginX = -25600.0f,
                                   float OriginY = -25600.0f)
{
    UQuorBattleAImap* Stored = ConstructObject<UQuorBattleAImap>(GetTransientPackage());
    Stored->cell_origin_x = OriginX;
    Stored->cell_origin_y = OriginY;
    Stored->cells = UQuorBattleAImap::EncodeCells(Cells.Cells);
    FString Error;
    UQuorBattleAImap* Map = UQuorBattleAImap::CreateDecoded(*Stored, &Error);
    EXPECT_NE(Map, nullptr) << Error.ToUtf8();
    if (Map)
        Map->AddToRoot();
    return Map;
}

// The sample board's text.
inline std::string ReadSampleBoardText()
{
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/AImap/BB_0001.t3d", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// The sample board (decoded, rooted) loaded the way the battle loads it, from
// the game tree's PLAN_BTL_AIMAP; nullptr with Error when it does not load.
inline UQuorBattleAImap* LoadBuiltSampleBoard(FString* Error = nullptr)
{
    const FString BaseDir = GFileManager->GetBaseDir();
    GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
    ResetPackageSearchPaths();
    UQuorBattleAImap* Map = UQuorBattleAImap::LoadAIMap(UQuorBattleAImap::GetAssetPath(1), Error);
    GFileManager->SetBaseDir(BaseDir);
    if (Map)
        Map->AddToRoot();
    return Map;
}
