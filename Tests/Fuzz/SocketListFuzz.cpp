// Socket list files from bytes, imported onto a mesh as the AnimSet viewer
// does: a refused file leaves the mesh's sockets as they were, an accepted
// one gives sockets on the mesh's bones within the number bound, and their
// export reads back to the same sockets.
// Seeds: an exported list with Japanese names, a file without a mark,
// skipped and repeated numbers, long lines and a number past the bound.
#include "EngineHooks/Editor/AnimSet/SocketListFile.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include "Platform/Core/Object/Class.h"

#include <cmath>

namespace
{
bool _Same(const FVector& A, const FVector& B)
{
    // Written with six decimals.
    return std::fabs(A.X - B.X) <= 1e-6f && std::fabs(A.Y - B.Y) <= 1e-6f && std::fabs(A.Z - B.Z) <= 1e-6f;
}

USkeletalMesh* _Mesh()
{
    static USkeletalMesh* Mesh = [] {
        UObject::StaticInitClasses();
        auto* M = ConstructObject<USkeletalMesh>(nullptr, FName(TEXT("FuzzSocketMesh")));
        M->AddToRoot();
        for (const TCHAR* Bone : {TEXT("Root"), TEXT("Spine")})
        {
            FMeshBone B;
            B.Name = FName(Bone);
            M->RefSkeleton.push_back(B);
        }
        return M;
    }();
    return Mesh;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), true);
    (void)Ready;
    if (Size > (1u << 16))
        return 0;
    USkeletalMesh* Mesh = _Mesh();
    auto* Kept = ConstructObject<USkeletalMeshSocket>(Mesh);
    Mesh->Sockets = {Kept};

    // The combo takes the bone the input's first byte names, or cancels.
    const int32 Answer = Size > 0 ? int32(Data[0] % 4) - 1 : 0;
    FSocketListUI UI;
    UI.ShowMessage = [](const FString& Message) { FUZZ_CHECK(!Message.IsEmpty(), "an empty message was shown"); };
    UI.ChooseBone = [&](const FString&, const FString&, const TArray<FString>& Options, int32& Choice) {
        FUZZ_CHECK(Options.size() == 2, "the combo does not offer the mesh's bones");
        if (Answer < 0)
            return false;
        Choice = Answer;
        return true;
    };
    Fuzz_WriteScratchFile("list.vkt", Data, Size);
    if (!SocketList_Import(*Mesh, TEXT("..\\list.vkt"), UI))
        FUZZ_CHECK(Mesh->Sockets.size() == 1 && Mesh->Sockets[0] == Kept, "a refused import changed the mesh");
    else
    {
        FUZZ_CHECK(!Mesh->Sockets.empty() && Mesh->Sockets.size() <= 2 + size_t(SocketListNumberSlack),
                   "the import made sockets past the bound");
        for (const USkeletalMeshSocket* Socket : Mesh->Sockets)
            FUZZ_CHECK(Mesh->MatchRefBone(Socket->BoneName) != INDEX_NONE, "a socket is on no bone of the mesh");

        const TArray<USkeletalMeshSocket*> Before = Mesh->Sockets;
        FUZZ_CHECK(SocketList_Export(*Mesh, TEXT("..\\again.vkt")).IsEmpty(), "the export failed");
        FUZZ_CHECK(SocketList_Import(*Mesh, TEXT("..\\again.vkt"), UI), "an exported list does not import");
        FUZZ_CHECK(Mesh->Sockets.size() == Before.size(), "the round trip changed the socket count");
        for (size_t I = 0; I < Before.size(); ++I)
        {
            const USkeletalMeshSocket& A = *Before[I];
            const USkeletalMeshSocket& B = *Mesh->Sockets[I];
            FUZZ_CHECK(A.SocketName == B.SocketName && A.BoneName == B.BoneName, "the round trip changed a name");
            FUZZ_CHECK(A.RelativeRotation == B.RelativeRotation, "the round trip changed a rotation");
            FUZZ_CHECK(_Same(A.RelativeLocation, B.RelativeLocation) && _Same(A.RelativeScale, B.RelativeScale),
                       "the round trip changed a location or scale");
        }
    }
    Mesh->Sockets.clear();
    UObject::CollectGarbage();
    return 0;
}
