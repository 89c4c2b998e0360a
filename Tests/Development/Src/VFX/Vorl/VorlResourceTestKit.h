// What the battle resource tests share: a small sheet set of named 32-bit
// columns (a "$" before a column name makes it a string column), objects
// made under full names ("Package.Object"), and packages saved into a
// scratch search folder so that resident requests find their files.
#pragma once

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

// Named 32-bit members of a sheet ("$" before a name: a string member); the
// row size follows.
inline void SetVorlSheetColumns(FQuorPlanSheet& S, const std::vector<std::string>& Columns)
{
    S.Members.clear();
    for (size_t I = 0; I < Columns.size(); ++I)
    {
        FQuorPlanMember M;
        const bool bString = Columns[I][0] == '$';
        M.MemberName = FString::FromUtf8(bString ? Columns[I].substr(1) : Columns[I]);
        M.Type = bString ? QPMT_String : QPMT_SInt;
        M.Offset = int32(I) * 4;
        M.Extent = 1;
        M.Min = INT_MIN;
        M.Max = INT_MAX;
        S.Members.push_back(M);
    }
    S.MemberCount = int32(S.Members.size());
    S.RowSize = int32(Columns.size()) * 4;
}

class FVorlSheetSet
{
public:
    FVorlSheetSet()
    {
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
    }
    ~FVorlSheetSet()
    {
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
    }
    FVorlSheetSet(const FVorlSheetSet&) = delete;
    FVorlSheetSet& operator=(const FVorlSheetSet&) = delete;

    void Sheet(const char* Name, const std::vector<std::string>& Columns)
    {
        FQuorPlanSheet& S = Set->Sheets.emplace_back();
        S.Name = FName(FString::FromUtf8(Name));
        SetVorlSheetColumns(S, Columns);
    }
    // A row of the last sheet named Name: numbers as text, or the text of a string column.
    void Row(const char* Name, const std::vector<std::string>& Values, const char* Label = nullptr)
    {
        FQuorPlanSheet& S = Set->Sheets[size_t(Set->FindSheet(FString::FromUtf8(Name)))];
        S.Rows.resize(S.Rows.size() + size_t(S.RowSize), 0);
        S.Labels.push_back(Label ? FName(FString::FromUtf8(Label)) : FName());
        uint8* Row = S.GetRow(S.RowCount++);
        for (size_t I = 0; I < Values.size() && I < S.Members.size(); ++I)
        {
            const int32 V = S.Members[I].Type == QPMT_String ? AddString(Values[I]) : std::stoi(Values[I]);
            std::memcpy(Row + 4 * I, &V, 4);
        }
    }
    int32 AddString(const std::string& Text)
    {
        TArray<uint8> Bytes(Text.begin(), Text.end());
        Bytes.push_back(0);
        Set->StringTable.push_back(Bytes);
        return int32(Set->StringTable.size()) - 1;
    }

    UQuorPlanDataBase* Set = nullptr;
};

// An object of T made as "Package.Object" (the package made when missing).
template <class T> T* MakeNamed(const std::string& FullName)
{
    const FString Name = FString::FromUtf8(FullName);
    UPackage* Package = CreatePackage(SplitFullNamePackage(Name));
    return ConstructObject<T>(Package, FName(SplitFullNameObject(Name)), RF_Public);
}

// A one-bone skeleton with the six weapon sockets on its bone.
inline void GiveWeaponSockets(USkeletalMesh* Mesh)
{
    Mesh->RefSkeleton = {FMeshBone{FName(TEXT("Root"))}};
    Mesh->CalculateInvRefMatrices();
    for (const char16_t* Name :
         {u"L_Wep", u"R_Wep", u"L_Shield", u"R_Shield", u"L_Wep2", u"R_Wep2", u"L_Shield2", u"R_Shield2"})
    {
        auto* Socket = ConstructObject<USkeletalMeshSocket>(Mesh);
        Socket->SocketName = FName(Name);
        Socket->BoneName = FName(TEXT("Root"));
        Mesh->Sockets.push_back(Socket);
    }
}

// A battle pawn whose body mesh is MeshName ("Package.Object") with one
// animation set named AnimSetName.
inline AQuorPawnBase* MakeUnitPawn(const std::string& MeshName, const std::string& AnimSetName)
{
    auto* Pawn = ConstructObject<AQuorPawnBase>();
    auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
    if (!MeshName.empty())
    {
        Body->SkeletalMesh = MakeNamed<USkeletalMesh>(MeshName);
        GiveWeaponSockets(Body->SkeletalMesh);
    }
    if (!AnimSetName.empty())
        Body->AnimSets.push_back(MakeNamed<UAnimSet>(AnimSetName));
    Pawn->Mesh = Body;
    return Pawn;
}

// Tests of the resident lists: every test starts and ends with empty lists
// and no queued loads.
class FVorlResourceTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        ResetVFXResidentState();
    }
    void TearDown() override
    {
        appCancelAsyncLoading();
        ResetVFXResidentState();
        ResetPackageSearchPaths();
        FVorlTest::TearDown();
    }
    // Saves each package into the scratch folder, which becomes a search path.
    void SavePackages(const std::vector<std::string>& Names)
    {
        AddPackageSearchPath(FString::FromUtf8(Scratch.Path.string()));
        for (const std::string& N : Names)
        {
            UPackage* Package = FindObject<UPackage>(nullptr, FString::FromUtf8(N));
            ASSERT_NE(Package, nullptr) << N;
            FString Error;
            ASSERT_TRUE(SavePackage(Package, FString::FromUtf8((Scratch.Path / (N + ".upk")).string()),
                                    SAVE_None, &Error))
                << Error.ToUtf8();
        }
    }
    // Frees a package and everything in it, as if it had never been loaded.
    static void Unload(const char* Name)
    {
        if (UPackage* Package = FindObject<UPackage>(nullptr, FString::FromUtf8(Name)))
        {
            UnmarkResidentObject(Package);
            UObject::StaticDestroyObject(Package);
        }
    }

    FTestScratchDir Scratch{"VorlResource"};
};
