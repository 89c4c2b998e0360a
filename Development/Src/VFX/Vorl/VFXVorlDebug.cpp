#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"

#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Platform/Win32/Process.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <vector>

namespace
{
constexpr const TCHAR* ScriptToolSection = TEXT("VFX.VorlDebug");
constexpr const TCHAR* FreezeVorl = TEXT("EF_QJ_BTL_01.ACT_DLL_freeze_01");
constexpr const TCHAR* GetUpVorl = TEXT("EF_QJ_BTL_01.ACT_DLL_getup_01");

void Reply(FOutputDevice& Out, const FString& Text)
{
    Out.Serialize(*Text, NAME_Log);
}

AQuorPawnBase* UnitPawn(int32 Unit)
{
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    return Host ? Host->GetUnitPawn(Unit) : nullptr;
}

// A native path with ".." and links resolved as far as the path exists.
std::filesystem::path Resolved(const std::string& Native)
{
    std::error_code Ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(Native, Ignored), Ignored);
}

bool IsBelow(const std::filesystem::path& Path, const std::filesystem::path& Root)
{
    auto P = Path.begin();
    for (auto R = Root.begin(); R != Root.end(); ++R, ++P)
    {
        if (R->empty())
            continue; // a trailing separator
        if (P == Path.end() || *P != *R)
            return false;
    }
    return true;
}

bool IsAllowedToolPath(const std::filesystem::path& Path)
{
    TArray<std::string> Roots = GetVorlScriptToolRoots();
    if (Roots.empty())
        Roots.push_back(GFileManager->ToNativePath(TEXT("..")));
    for (const std::string& Root : Roots)
        if (IsBelow(Path, Resolved(Root)))
            return true;
    return false;
}

// ---- The dispatcher's two chains ----

void PlayConsoleVorl(const TCHAR* Stream, FOutputDevice& Out)
{
    FString Name;
    int32 Caster = 0;
    int32 Target = 0;
    if (!ParseToken(Stream, Name) || !ReadConsoleNumber(Stream, Caster) || !ReadConsoleNumber(Stream, Target))
        return;
    if (!IsConsoleObjectName(Name))
    {
        Reply(Out, FString::Printf(TEXT("playvorl: %s is not an object name"), *Name));
        return;
    }
    FVorlPlayParam Request;
    Request.Caster = UnitPawn(Caster);
    Request.Target = UnitPawn(Target);
    if (UVFXVorlComponent* Play = FVFXVorlManager::SpawnVorlByName(Name, Request))
    {
        Play->GetPlayParam().HitRoot = Play;
        Play->SetTransform(FMatrix());
    }
    else
        Reply(Out, FString::Printf(TEXT("playvorl: no timeline %s"), *Name));
}

void PlayConsoleSound(const TCHAR* Stream, FOutputDevice& Out)
{
    FString Name;
    if (!ParseToken(Stream, Name))
        return;
    if (!IsConsoleObjectName(Name))
    {
        Reply(Out, FString::Printf(TEXT("playsound: %s is not an object name"), *Name));
        return;
    }
    for (TObjectIterator<USoundCue> It; It; ++It)
        if (It->GetName().Compare(Name) == 0 || It->GetPathName().Compare(Name) == 0)
        {
            CreateSoundComponent(*It, FVector());
            return;
        }
    Reply(Out, FString::Printf(TEXT("playsound: no sound cue %s is loaded"), *Name));
}

void StartRagdollVorls(int32 Mode)
{
    for (int32 Unit : {0, 1, 2, 3, 4, 40, 41, 42, 43, 44})
        if (AQuorPawnBase* Pawn = UnitPawn(Unit))
        {
            FVorlPlayParam Request;
            Request.Caster = Pawn;
            FVFXVorlManager::StartVorl(Request, Mode != 0 ? FreezeVorl : GetUpVorl);
        }
}

void SetBattleLod(int32 Level)
{
    for (int32 Unit = 0; Unit < QUOR_UNIT_PAWN_SLOTS; ++Unit)
        if (AQuorPawnBase* Pawn = UnitPawn(Unit))
            SetPawnForcedLod(Pawn, Level);
}

// The sheet save data written and read back (the save's round trip).
void SheetSaveRoundTrip()
{
    if (!PlanData_GetSheetSet())
        return;
    TArray<uint8> Buffer(GetSheetSaveSize());
    if (WriteSheetSaveData(Buffer))
        ReadSheetSaveData(Buffer);
}

// ENDB ... vorlcamoff: at most one of them. Result: true/false to answer
// at once, or none to go on.
enum class EChain : uint8
{
    True,
    False,
    Next,
};

EChain ExecFirstChain(const TCHAR*& Stream, FOutputDevice& Out)
{
    FVorlDebugState& S = GetVorlDebugState();
    FVorlDebugLinks& Links = GetVorlDebugLinks();
    FVFXVorlManager* Manager = FVFXVorlManager::Get();
    if (ParseCommand(Stream, TEXT("ENDB")) || ParseCommand(Stream, TEXT("ENDBATTLE")))
    {
        if (FVFXVorlManager::Links().ForceGuestOut)
            FVFXVorlManager::Links().ForceGuestOut();
        if (Manager)
            Manager->EndBattle();
        return EChain::True;
    }
    if (ParseCommand(Stream, TEXT("JX")))
    {
        if (Links.ExecBattleFunctionLine)
            Links.ExecBattleFunctionLine(Stream);
        else
            Reply(Out, TEXT("JX: the battle functions are not linked in"));
        return EChain::True;
    }
    if (ParseCommand(Stream, TEXT("JXC")))
    {
        FString Word;
        const TCHAR* Peek = Stream;
        const bool bErrorLog = ParseToken(Peek, Word) && Word.Compare(TEXT("errlog")) == 0;
        RunVorlScriptTool(bErrorLog, Out);
    }
    else if (ParseCommand(Stream, TEXT("JXDB")))
    {
        if (Manager)
            Manager->OpenDebugLink();
    }
    else if (ParseCommand(Stream, TEXT("JXDBPON")))
        S.ScriptPrint = 1;
    else if (ParseCommand(Stream, TEXT("JXDBPOFF")))
        S.ScriptPrint = 0;
    else if (ParseCommand(Stream, TEXT("BTLDUMPCAMERA")))
    {
        FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera();
        if (!Camera || Camera->GetCandidates().empty())
            return EChain::False;
        Camera->GetActiveCamera(0.0f); // its lines go to the debug log, which keeps nothing
    }
    else if (ParseCommand(Stream, TEXT("SHEETSIZE")))
    {
    }
    else if (ParseCommand(Stream, TEXT("EquipWeaponAssertOn")))
        S.EquipWeaponAssert = 1;
    else if (ParseCommand(Stream, TEXT("EquipWeaponAssertOff")))
        S.EquipWeaponAssert = 0;
    else if (ParseCommand(Stream, TEXT("movevorl")))
    {
        if (AQuorPawnBase* Pawn = UnitPawn(0))
            Pawn->WalkTimeline = PlayMoveEffect(Pawn, Pawn->MotionVariant);
    }
    else if (ParseCommand(Stream, TEXT("DBGRATE")))
    {
        float Rate = 1.0f;
        ReadConsoleNumber(Stream, Rate);
        Builtin_GetSettings().BattlePlayRate = Rate;
    }
    else if (ParseCommand(Stream, TEXT("DBGFRAMEOFF")))
        S.FrameDebug = 0;
    else if (ParseCommand(Stream, TEXT("DBGFRAMEON")))
    {
        S.FrameDebug = 1;
        S.FrameDebugCount = 20;
    }
    else if (ParseCommand(Stream, TEXT("CTPERFECT")))
        FVorlCriticalTrigger::AlwaysPerfect() = true;
    else if (ParseCommand(Stream, TEXT("BTLLOD")))
    {
        int32 Level = 0;
        ReadConsoleNumber(Stream, Level);
        SetBattleLod(Level);
    }
    else if (ParseCommand(Stream, TEXT("togglevorl")))
        S.BattleViewOff = !S.BattleViewOff;
    else if (ParseCommand(Stream, TEXT("togglebattle")))
        S.BattleFlag = !S.BattleFlag;
    else if (ParseCommand(Stream, TEXT("togglelog")))
        S.LogFlag = !S.LogFlag;
    else if (ParseCommand(Stream, TEXT("playvorl")))
        PlayConsoleVorl(Stream, Out);
    else if (ParseCommand(Stream, TEXT("playsound")))
        PlayConsoleSound(Stream, Out);
    else if (ParseCommand(Stream, TEXT("orvotest")))
    {
    }
    else if (ParseCommand(Stream, TEXT("ragdoll")))
    {
        int32 Mode = 0;
        ReadConsoleNumber(Stream, Mode);
        StartRagdollVorls(Mode);
    }
    else if (ParseCommand(Stream, TEXT("vorlcamoff")))
    {
        if (Manager)
            Manager->SetCameraOff(true);
    }
    else if (ParseCommand(Stream, TEXT("vorlcamon")))
    {
        if (Manager)
            Manager->SetCameraOff(false);
    }
    else if (ParseCommand(Stream, TEXT("BTLSAVETEST")))
    {
        SheetSaveRoundTrip();
        return EChain::True;
    }
    return EChain::Next;
}

EChain ExecSecondChain(const TCHAR*& Stream, FOutputDevice& Out)
{
    FVorlDebugState& S = GetVorlDebugState();
    if (ParseCommand(Stream, TEXT("btlcam")))
    {
        if (GetVorlDebugLinks().ToggleHostCameraDebug)
            GetVorlDebugLinks().ToggleHostCameraDebug();
        S.CameraDebug = !S.CameraDebug;
    }
    else if (ParseCommand(Stream, TEXT("VorlTest")))
        StartVorlBattleTest(Stream, &Out);
    else if (ParseCommand(Stream, TEXT("VFXplayRate")))
    {
        float Rate = 1.0f;
        ReadConsoleNumber(Stream, Rate);
        FVFXVorlManager::SetExtraTimeScale(Rate);
        return EChain::True;
    }
    else if (ParseCommand(Stream, TEXT("VFXmovie")))
    {
        int32 N = 0;
        ReadConsoleNumber(Stream, N);
        PlayMovieVorl(N);
        return EChain::True;
    }
    else if (ParseCommand(Stream, TEXT("VFXdt")))
    {
        S.DeltaToggle = !S.DeltaToggle;
        return EChain::True;
    }
    else if (ParseCommand(Stream, TEXT("VFXtickGC")))
    {
        S.DebugFlags ^= 1;
        return EChain::True;
    }
    else if (ParseCommand(Stream, TEXT("VFXgc")))
    {
        if (GWorld)
            GWorld->ForceGarbageCollection();
        return EChain::True;
    }
    return EChain::Next;
}

// ---- Sheets ----

UQuorPlanDataBase* Sheets()
{
    return PlanData_GetSheetSet();
}

int32 SheetOf(const FString& Name)
{
    UQuorPlanDataBase* Set = Sheets();
    return Set ? Set->FindSheet(Name) : -1;
}

FString SheetName(int32 Sheet)
{
    UQuorPlanDataBase* Set = Sheets();
    return Set && Set->IsValidSheet(Sheet) ? Set->Sheets[size_t(Sheet)].Name.ToString() : FString();
}

void LabelToIndex(const TCHAR* Stream, FOutputDevice& Out)
{
    FString SheetWord, LabelWord;
    if (!ParseToken(Stream, SheetWord))
        return;
    const int32 Sheet = SheetOf(SheetWord);
    if (!ParseToken(Stream, LabelWord))
    {
        Reply(Out, FString::Printf(TEXT("btl_slabel2index  SheetNo=%d"), Sheet));
        return;
    }
    int32 Row = -1;
    if (Sheet >= 0)
    {
        const FName Label(*LabelWord, FNAME_Find);
        if (Label.IsNone() || !PlanSheet_FindRowByLabel(Sheets()->Sheets[size_t(Sheet)], Label, 0, &Row))
            Row = -1;
    }
    Reply(Out, FString::Printf(TEXT("btl_slabel2index  SheetNo=%d  SLabelNo=%d  GlobalKey=%d"), Sheet, Row,
                               int32(uint32(Row) | (uint32(Sheet) << 16))));
}

void IndexToLabel(const TCHAR* Stream, FOutputDevice& Out)
{
    FString SheetWord;
    if (!ParseToken(Stream, SheetWord))
        return;
    const int32 Sheet = SheetOf(SheetWord);
    int32 Index = 0;
    if (!ReadConsoleNumber(Stream, Index))
    {
        Reply(Out, FString::Printf(TEXT("btl_index2slabel  SheetNo=%d"), Sheet));
        return;
    }
    const int32 Rows = Sheet >= 0 ? Sheets()->Sheets[size_t(Sheet)].RowCount : 0;
    if (Index < 0 || Index >= Rows)
    {
        Reply(Out, FString::Printf(TEXT("btl_index2slabel  sheetNo=%d  maxIndex=%d index=%d の値がおかしい"),
                                   Sheet, Rows, Index));
        return;
    }
    const FQuorPlanSheet& S = Sheets()->Sheets[size_t(Sheet)];
    const FString Label = size_t(Index) < S.Labels.size() ? S.Labels[size_t(Index)].ToString() : FString();
    Reply(Out, FString::Printf(TEXT("btl_index2slabel  SheetNo=%d  SLabel=%s  SLabelNo=%d  GlobalKey=%d"),
                               Sheet, *Label, Index, int32(uint32(Index) | (uint32(Sheet) << 16))));
}

void SheetByNumber(const TCHAR* Stream, FOutputDevice& Out)
{
    int32 Sheet = 0;
    ReadConsoleNumber(Stream, Sheet);
    UQuorPlanDataBase* Set = Sheets();
    if (Set && Set->IsValidSheet(Sheet))
        Reply(Out, FString::Printf(TEXT("EXCELSN  SheetNo=%d SheetName=%s"), Sheet, *SheetName(Sheet)));
    else
        Reply(Out, FString::Printf(TEXT("EXCELSN  SheetNo=%d はありません"), Sheet));
}

void ReadSheetValue(const TCHAR* Stream, FOutputDevice& Out)
{
    FString SheetWord, MemberWord;
    int32 Row = 0;
    int32 Element = 0;
    ParseToken(Stream, SheetWord);
    ParseToken(Stream, MemberWord);
    ReadConsoleNumber(Stream, Row);
    ReadConsoleNumber(Stream, Element);
    const int32 Sheet = SheetOf(SheetWord);
    if (Sheet < 0)
    {
        Reply(Out, FString::Printf(TEXT("sheet %s is not found"), *SheetWord));
        return;
    }
    UQuorPlanDataBase* Set = Sheets();
    const int32 Member = Set->FindMember(Sheet, MemberWord);
    if (Member < 0)
    {
        Reply(Out, FString::Printf(TEXT("sheet %s menber %s is not found"), *SheetWord, *MemberWord));
        return;
    }
    const FString& Name = Set->Sheets[size_t(Sheet)].Members[size_t(Member)].MemberName;
    const FString Shown = SheetName(Sheet);
    FString Value;
    if (Set->Sheets[size_t(Sheet)].Members[size_t(Member)].Type == QPMT_String)
        Value = Set->GetMemberString(Sheet, Row, Member, Element);
    else
        Value = FString::Printf(TEXT("%d"), Set->ReadMember(Sheet, Row, Member, Element));
    if (Element != 0)
        Reply(Out, FString::Printf(TEXT("%s[%d].%s[%d] = %s"), *Shown, Row, *Name, Element, *Value));
    else
        Reply(Out, FString::Printf(TEXT("%s[%d].%s = %s"), *Shown, Row, *Name, *Value));
}

// ---- View tuning ----

void ShowMap(bool bShow)
{
    for (TObjectIterator<AActor> It; It; ++It)
        if (It->IsA(ASkeletalMeshActor::StaticClass()) ||
            It->GetClass()->GetName() == TEXT("StaticMeshActor"))
            It->SetHidden(!bShow);
}

// Every particle system asset: its emitters and, per level of detail, its
// modules, to the log.
void DumpParticleSystems()
{
    for (TObjectIterator<UParticleSystem> It; It; ++It)
    {
        GLog->Logf(TEXT("DumpCascade: %s"), *It->GetPathName());
        for (const UParticleEmitter* Emitter : It->Emitters)
        {
            if (!Emitter)
                continue;
            GLog->Logf(TEXT("  %s %s"), *Emitter->GetClass()->GetName(), *Emitter->GetName());
            for (size_t L = 0; L < Emitter->LODLevels.size(); ++L)
                if (const UParticleLODLevel* Level = Emitter->LODLevels[L])
                    for (const UParticleModule* Module : Level->Modules)
                        if (Module)
                            GLog->Logf(TEXT("    LOD %d: %s"), int32(L), *Module->GetClass()->GetName());
        }
    }
}

void StopIdleBattle()
{
    GetVorlDebugState().IdleBattle = 0;
    if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
        for (int32 Slot = 0; Slot < int32(Battle->IdleSlots.size()); ++Slot)
            Battle->DeleteIdleCommand(Slot);
}

class FLogReply : public FOutputDevice
{
public:
    void Serialize(const TCHAR* Text, FName Category) override { GLog->Log(Category, Text); }
};
} // namespace

FVorlDebugState& GetVorlDebugState()
{
    static FVorlDebugState State;
    return State;
}

FVorlDebugLinks& GetVorlDebugLinks()
{
    static FVorlDebugLinks Links;
    return Links;
}

FVorlScriptToolSettings& GetVorlScriptToolSettings()
{
    static FVorlScriptToolSettings Settings;
    return Settings;
}

void LoadVorlScriptToolSettings()
{
    FVorlScriptToolSettings& S = GetVorlScriptToolSettings();
    GConfig->GetString(ScriptToolSection, TEXT("ScriptTool"), S.Program, GEngineIni);
    GConfig->GetString(ScriptToolSection, TEXT("ScriptToolFolder"), S.Folder, GEngineIni);
}

TArray<std::string>& GetVorlScriptToolRoots()
{
    static TArray<std::string> Roots;
    return Roots;
}

EVorlScriptToolResult RunVorlScriptTool(bool bErrorLog, FOutputDevice& Out)
{
    const FVorlScriptToolSettings& S = GetVorlScriptToolSettings();
    const std::filesystem::path Program = Resolved(GFileManager->ToNativePath(S.Program));
    const std::filesystem::path Folder = Resolved(GFileManager->ToNativePath(S.Folder));
    for (const auto& [Path, Shown] : {std::pair{Program, S.Program}, std::pair{Folder, S.Folder}})
        if (!IsAllowedToolPath(Path))
        {
            Reply(Out, FString::Printf(TEXT("JXC: %s lies outside the game's folders; not run"), *Shown));
            return EVorlScriptToolResult::Refused;
        }
    std::error_code Ignored;
    if (!std::filesystem::is_regular_file(Program, Ignored))
    {
        Reply(Out, FString::Printf(TEXT("JXC: the script tool %s is missing"), *S.Program));
        return EVorlScriptToolResult::NotStarted;
    }
    TArray<std::string> Args{"jxexe"};
    if (bErrorLog)
        Args.push_back("errlog");
    const FProcessResult Run = appRunProcessAndWait(Program.string(), Args, Folder.string());
    if (!Run.bStarted)
    {
        Reply(Out, FString::Printf(TEXT("JXC: %s"), *Run.Error));
        return EVorlScriptToolResult::NotStarted;
    }
    if (Run.ExitCode != 0)
    {
        Reply(Out,
              FString::Printf(TEXT("JXC: the script tool ended with code %d; the battle script is unchanged"),
                              Run.ExitCode));
        return EVorlScriptToolResult::Failed;
    }
    FString Error = TEXT("no battle script loader is linked in");
    FVorlDebugLinks& Links = GetVorlDebugLinks();
    if (!Links.ReloadBattleScriptPackage || !Links.ReloadBattleScriptPackage(Error))
    {
        Reply(Out, FString::Printf(TEXT("JXC: the battle script was not reloaded: %s"), *Error));
        return EVorlScriptToolResult::ReloadFailed;
    }
    Reply(Out, TEXT("JXC: the battle script was reloaded"));
    return EVorlScriptToolResult::Reloaded;
}

bool ReadConsoleNumber(const TCHAR*& Stream, double& Value)
{
    const TCHAR* Start = Stream;
    FString Word;
    if (!ParseToken(Stream, Word))
        return false;
    const std::string Text = Word.ToUtf8();
    char* End = nullptr;
    const double Read = std::strtod(Text.c_str(), &End);
    if (End == Text.c_str() || !std::isfinite(Read) ||
        std::fabs(Read) > double(std::numeric_limits<float>::max()))
    {
        Stream = Start;
        return false;
    }
    Value = Read;
    return true;
}

bool IsConsoleObjectName(const FString& Name)
{
    return !Name.IsEmpty() && Name.InStr(TEXT("\\")) < 0 && Name.InStr(TEXT("/")) < 0 &&
           Name.InStr(TEXT("..")) < 0;
}

bool ExecVorlDebugCommand(const TCHAR* Text, FOutputDevice& Out)
{
    if (!Text)
        return false;
    const TCHAR* Stream = Text;
    for (auto* Chain : {&ExecFirstChain, &ExecSecondChain})
        if (const EChain Result = Chain(Stream, Out); Result != EChain::Next)
            return Result == EChain::True;
    return ExecVorlSheetCommand(Stream, Out) || ExecVorlViewTuningCommand(Stream);
}

bool ExecVorlSheetCommand(const TCHAR* Text, FOutputDevice& Out)
{
    const TCHAR* Stream = Text;
    for (int32 Mode = 0; Mode < 3; ++Mode)
        if (ParseCommand(Stream, *FString::Printf(TEXT("SortEncountReinforce%d"), Mode)))
        {
            if (GetVorlDebugLinks().SortEncounterReinforcements)
                GetVorlDebugLinks().SortEncounterReinforcements(Mode);
            return false;
        }
    if (ParseCommand(Stream, TEXT("btl_slabel2index")))
        LabelToIndex(Stream, Out);
    else if (ParseCommand(Stream, TEXT("btl_index2slabel")))
        IndexToLabel(Stream, Out);
    else if (ParseCommand(Stream, TEXT("EXCELSN")))
        SheetByNumber(Stream, Out);
    else if (ParseCommand(Stream, TEXT("EXCEL")))
        ReadSheetValue(Stream, Out);
    else if (ParseCommand(Stream, TEXT("JXSHEET")))
    {
        FString Word;
        const int32 Sheet = ParseToken(Stream, Word) ? SheetOf(Word) : -1;
        if (Sheet >= 0 && GetVorlDebugLinks().DumpSheet)
            GetVorlDebugLinks().DumpSheet(Sheet);
    }
    else
        return false;
    return true;
}

bool ExecVorlViewTuningCommand(const TCHAR* Text)
{
    const TCHAR* Stream = Text;
    FVorlDebugState& S = GetVorlDebugState();
    int32 N = 0;
    if (ParseCommand(Stream, TEXT("DumpCascade")))
        DumpParticleSystems();
    else if (ParseCommand(Stream, TEXT("ObsHideDebugDisp")))
        GetVorlViewTuning().ObsHideDebugDisp = ReadConsoleNumber(Stream, N) && N != 0;
    else if (ParseCommand(Stream, TEXT("360ASSERTON")))
        S.AssertSuppress = 0;
    else if (ParseCommand(Stream, TEXT("360ASSERTOFF")))
        S.AssertSuppress = 1;
    else if (ParseCommand(Stream, TEXT("AT10ON")))
        S.AT10 = 1;
    else if (ParseCommand(Stream, TEXT("AT10OFF")))
        S.AT10 = 0;
    else if (ParseCommand(Stream, TEXT("showmap")))
        ShowMap(ReadConsoleNumber(Stream, N) && N != 0);
    else if (ParseCommand(Stream, TEXT("btlidleon")))
        S.IdleBattle = 1;
    else if (ParseCommand(Stream, TEXT("btlidleoff")))
        StopIdleBattle();
    else
    {
        // The tuning keys take one number.
        const TCHAR* Peek = Stream;
        FString Key;
        if (ParseToken(Peek, Key) && !GetVorlViewTuningText(Key).IsEmpty() && ParseCommand(Stream, *Key))
        {
            float Value = 0.0f;
            if (ReadConsoleNumber(Stream, Value))
                SetVorlViewTuning(Key, Value);
            return true;
        }
        return false;
    }
    return true;
}

bool VorlDebug_Exec(const TCHAR* Cmd)
{
    static const bool bSettingsRead = (LoadVorlScriptToolSettings(), true);
    (void)bSettingsRead;
    FLogReply Out;
    return ExecVorlDebugCommand(Cmd, Out);
}
