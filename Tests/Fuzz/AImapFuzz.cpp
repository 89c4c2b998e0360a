// AI map run streams from bytes: the decoder either refuses the stream or
// answers exactly the board's cells, and a decoded map answers conversions,
// line walks and sweeps anywhere on and off the board.
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static UQuorBattleAImap* Stored = []
    {
        Fuzz_QuietLog();
        UObject::StaticInitClasses();
        UQuorBattleAImap* S = ConstructObject<UQuorBattleAImap>(GetTransientPackage());
        S->AddToRoot();
        return S;
    }();
    if (Size > (1u << 20))
        return 0;

    Stored->cells.assign(Data, Data + Size);
    Stored->cell_origin_x = Size >= 2 ? float(int16(appLoadLittle16(Data))) * 10.0f : 0.0f;
    Stored->cell_origin_y = -Stored->cell_origin_x;
    FString Error;
    UQuorBattleAImap* Map = UQuorBattleAImap::CreateDecoded(*Stored, &Error);
    if (!Map)
    {
        if (Error.IsEmpty())
            Fuzz_Fail("a refused AI map stream gave no reason");
        return 0;
    }
    if (Map->cells.size() != size_t(AIMAP_CELL_COUNT))
        Fuzz_Fail("a decoded AI map does not hold exactly the board's cells");
    const float Points[][2] = {{0, 0}, {-30000, 30000}, {25599, -25599}, {1e9f, -1e9f}, {-51250, 51250}};
    for (const auto& A : Points)
        for (const auto& B : Points)
        {
            FAImapPoint Out;
            (void)Map->GetCellAtWorld(A[0], A[1]);
            (void)Map->FindFirstOpenAlongLine({A[0], A[1]}, {B[0], B[1]}, 250.0f, Out);
            (void)Map->CountBlockedAlongLine({A[0], A[1]}, {B[0], B[1]}, 0.0f, Out);
            (void)Map->CountBlockedInSweep(A[0], A[1], B[0] * 0.01f, B[1] * 0.01f, 350.0f);
        }
    UObject::CollectGarbage();
    return 0;
}
