// Writes the seed corpora of the fuzz targets, made by the readers' own
// writers where there is one, and the reproducers that are small enough to
// keep as files:
//   FuzzSeedWriter <Tests/Fixtures/Fuzz>
#include "Development/Src/QuorEditor/Field/FieldTableText.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/QuorGame/Script/ChunkStream.h"
#include "Development/Src/QuorGame/Script/JxProgram.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Script/WorkSheetExchange.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Platform/Core/Archive.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/Interp.h"
#include "Platform/OpenAutomate/OpenAutomateProtocol.h"
#include "Tests/Fuzz/Support/FuzzClasses.h"
#include "Tests/Fuzz/Support/FuzzSegments.h"
#include "Tests/Fuzz/Support/FuzzSheetSet.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace fs = std::filesystem;

namespace
{
fs::path Out;

void Write(const std::string& Rel, const std::vector<uint8_t>& Bytes)
{
    const fs::path File = Out / Rel;
    fs::create_directories(File.parent_path());
    std::ofstream S(File, std::ios::binary | std::ios::trunc);
    S.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    std::printf("%s (%zu bytes)\n", File.string().c_str(), Bytes.size());
}
void Write(const std::string& Rel, std::string_view Text)
{
    Write(Rel, std::vector<uint8_t>(Text.begin(), Text.end()));
}

std::vector<uint8_t> ReadFile(const fs::path& File)
{
    std::ifstream S(File, std::ios::binary);
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(S), {}};
}

// Saves Package into the scratch tree and answers the file's bytes.
std::vector<uint8_t> SaveToBytes(UPackage* Package, uint32 Flags = SAVE_None)
{
    const FString Path = TEXT("..\\QuorGame\\CookedPC\\") + Package->GetName() + TEXT(".upk");
    FString Error;
    if (!SavePackage(Package, Path, Flags, &Error))
        Fuzz_Fail("a seed package cannot be saved");
    return ReadFile(GFileManager->ToNativePath(Path));
}

// Drops trailing zero bytes (the save target pads them back).
std::vector<uint8_t> TrimZeros(std::vector<uint8_t> Bytes)
{
    while (!Bytes.empty() && Bytes.back() == 0)
        Bytes.pop_back();
    return Bytes;
}

UFuzzRecord* MakeRecord(UPackage* Package)
{
    UFuzzRecord* Thing =
        ConstructObject<UFuzzRecord>(Package, FName(TEXT("Thing")), RF_Public | RF_Standalone);
    UFuzzRecord* Second = ConstructObject<UFuzzRecord>(Package, FName(TEXT("Second")), RF_Public);
    Thing->ByteValue = 7;
    Thing->IntValue = -12345;
    Thing->bFlag = 1;
    Thing->FloatValue = 2.5f;
    Thing->NameValue = FName(TEXT("Gate"));
    Thing->StrValue = TEXT("text \"quoted\" \u30c6\u30b9\u30c8");
    Thing->Ref = Second;
    Thing->Other = Second;
    Thing->Fixed[1] = 9;
    Thing->Item.Id = 3;
    Thing->Item.Label = TEXT("item");
    Thing->Item.Values = {1, 2, 3};
    FFuzzItem Entry;
    Entry.Id = 4;
    Entry.Ref = Thing;
    Thing->Items = {Entry, FFuzzItem()};
    Thing->Blobs = {{1, 2, 3}, {}};
    Thing->Refs = {Second, nullptr, Thing};
    Thing->NativeData = {10, 20};
    Second->IntValue = 2;
    return Thing;
}

void PackageSeeds()
{
    UPackage* Record = CreatePackage(TEXT("record"));
    MakeRecord(Record);
    const std::vector<uint8_t> RecordBytes = SaveToBytes(Record);
    Write("Package/record.upk", RecordBytes);
    UPackage* Swapped = CreatePackage(TEXT("swapped"));
    MakeRecord(Swapped);
    Write("Package/swapped.upk", SaveToBytes(Swapped, SAVE_ByteSwap));
    UPackage* Sheets = CreatePackage(TEXT("sheets"));
    Fuzz_MakeSheetSet(Sheets, FName(QUOR_PLAN_DATA_OBJECT_NAME));
    Write("Package/sheets.upk", SaveToBytes(Sheets));

    // Thing.Ref (the first object tag: type, size 4, index 0, export 2) as INT32_MIN.
    std::vector<uint8_t> MinIndex = RecordBytes;
    const uint8_t O = uint8_t(EPropertyType::Object);
    bool bPatched = false;
    for (size_t I = 0; I + 13 <= MinIndex.size() && !bPatched; ++I)
        if (MinIndex[I] == O && appLoadLittle32(&MinIndex[I + 1]) == 4 &&
            appLoadLittle32(&MinIndex[I + 5]) == 0 && appLoadLittle32(&MinIndex[I + 9]) > 0 &&
            appLoadLittle32(&MinIndex[I + 9]) <= 2)
        {
            appStoreLittle32(&MinIndex[I + 9], 0x80000000u);
            bPatched = true;
        }
    if (!bPatched)
        Fuzz_Fail("no object reference found in record.upk");
    Write("Reproducers/Package/object-index-int32-min.upk", MinIndex);

    // A saved member of ten million elements in a sheet of 64 rows of 16 bytes.
    UPackage* Huge = CreatePackage(TEXT("huge"));
    UQuorPlanDataBase* Set = Fuzz_MakeSheetSet(Huge, FName(QUOR_PLAN_DATA_OBJECT_NAME));
    FQuorPlanSheet& Party = Set->Sheets[0];
    Party.RowSize = 16;
    Party.RowCount = 64;
    Party.Rows.assign(16 * 64, 1);
    Party.Labels.assign(64, FName(TEXT("Row")));
    Party.Members[0].Extent = 10000000;
    Write("Reproducers/Package/sheet-member-ten-million-elements.upk", SaveToBytes(Huge));
}

void TextAssetSeeds()
{
    UPackage* Package = CreatePackage(TEXT("textseed"));
    UFuzzRecord* Thing = MakeRecord(Package);
    Write("TextAsset/record.t3d", ExportObjectText(Thing).ToUtf8());
    Write("TextAsset/nested.t3d", "Begin Object Class=FuzzRecord Name=Outer\n"
                                  "    IntValue=3\n"
                                  "    Fixed(1)=4\n"
                                  "    Item=(Id=1,Label=\"a\",Values=(1,2))\n"
                                  "    Begin Object Class=FuzzRecord Name=Inner\n"
                                  "        StrValue=\"in \\\"side\\\"\"\n"
                                  "    End Object\n"
                                  "    Ref=FuzzRecord'Outer.Inner'\n"
                                  "End Object\n");
}

// The content's particle systems, and each as the text form writes it back.
void ParticleSystemSeeds()
{
    RegisterVFXClasses();
    const fs::path Engine = fs::path(VDK_SOURCE_DIR) / "Content" / "Particles";
    const fs::path Effects = fs::path(VDK_SOURCE_DIR) / "Content" / "Effects";
    const std::pair<const fs::path*, const char*> Files[] = {{&Engine, "PS_Sprite"},
                                                             {&Engine, "PS_Burst"},
                                                             {&Engine, "PS_TwoLevelLOD"},
                                                             {&Engine, "PS_SubUV"},
                                                             {&Engine, "PS_Mesh"},
                                                             {&Effects, "VFX_Motion"},
                                                             {&Effects, "VFX_RotationSettings"},
                                                             {&Effects, "VFX_LoopDelaySpawn"},
                                                             {&Effects, "VFXMatrices"},
                                                             {&Effects, "VFXDistributions"},
                                                             {&Effects, "VFXAssets"},
                                                             {&Effects, "VFX_TrailTime"},
                                                             {&Effects, "VFX_TrailDistance"},
                                                             {&Effects, "VFX_Trail2"},
                                                             {&Effects, "VFX_Trail3"},
                                                             {&Effects, "VFX_TrailBlur"},
                                                             {&Effects, "VFX_Mesh"},
                                                             {&Effects, "VFX_Morph"},
                                                             {&Effects, "VFX_Blur"},
                                                             {&Effects, "VFX_Blur2"},
                                                             {&Effects, "VFX_ShapeTailTime"},
                                                             {&Effects, "VFX_ShapeTail2Distance"}};
    for (const auto& [Content, Name] : Files)
    {
        std::ifstream In(*Content / (std::string(Name) + ".t3d"), std::ios::binary);
        const std::string Text((std::istreambuf_iterator<char>(In)), {});
        Write(std::string("ParticleSystem/") + Name + ".t3d", Text);
        UPackage* Package = CreatePackage(*FString::FromUtf8(std::string("particleseed") + Name));
        TArray<UObject*> Objects;
        FString Error;
        if (ImportObjectsText(FString::FromUtf8(Text), Package, Objects, Error) && !Objects.empty())
        {
            std::string Exported = ExportObjectText(Objects[0]).ToUtf8();
            const std::string Prefix = std::string("particleseed") + Name + ".";
            for (size_t At; (At = Exported.find(Prefix)) != std::string::npos;)
                Exported.erase(At, Prefix.size());
            Write(std::string("ParticleSystem/") + Name + ".exported.t3d", Exported);
        }
    }
}

// A sequence as a level holds one: a use event starting a latent action
// and a matinee playing an animation-control track on its group.
void KismetSequenceSeeds()
{
    UPackage* Package = CreatePackage(TEXT("kismetseed"));
    USequence* Seq = ConstructObject<USequence>(Package, FName(TEXT("Main")));
    auto Add = [Seq](UClass* Class, const TCHAR* Name)
    {
        USequenceObject* Obj = ConstructObject<USequenceObject>(Class, Seq, FName(Name));
        Seq->SequenceObjects.push_back(Obj);
        return Obj;
    };
    auto* Use = static_cast<USeqEvent_Used*>(Add(USeqEvent_Used::StaticClass(), TEXT("Use")));
    auto* Wait = static_cast<USeqAct_Latent*>(Add(USeqAct_Latent::StaticClass(), TEXT("Wait")));
    auto* Fire = static_cast<USeqAct_ActivateRemoteEvent*>(
        Add(USeqAct_ActivateRemoteEvent::StaticClass(), TEXT("Fire")));
    auto* Remote =
        static_cast<USeqEvent_RemoteEvent*>(Add(USeqEvent_RemoteEvent::StaticClass(), TEXT("Arrive")));
    auto* Matinee = static_cast<USeqAct_Interp*>(Add(USeqAct_Interp::StaticClass(), TEXT("Matinee")));
    auto* Data = static_cast<UInterpData*>(Add(UInterpData::StaticClass(), TEXT("Data")));
    auto* Count = static_cast<USeqVar_Int*>(Add(USeqVar_Int::StaticClass(), TEXT("Count")));
    Fire->EventName = Remote->EventName = FName(TEXT("Event"));
    Use->OutputLinks[0].Links.push_back(FSeqOpOutputInputLink{Wait, 0});
    Wait->OutputLinks[0].Links.push_back(FSeqOpOutputInputLink{Fire, 0});
    Remote->OutputLinks[0].Links.push_back(FSeqOpOutputInputLink{Matinee, 0});
    Wait->VariableLinks[0].LinkedVariables.push_back(Count);
    Matinee->VariableLinks[0].LinkedVariables.push_back(Data);
    Matinee->bLooping = true;
    UInterpGroup* Group = ConstructObject<UInterpGroup>(Data, FName(TEXT("Hero")));
    Group->GroupName = FName(TEXT("Hero"));
    Data->InterpGroups.push_back(Group);
    UInterpTrackAnimControl* Track = ConstructObject<UInterpTrackAnimControl>(Group, FName(TEXT("Anim")));
    Track->AnimSeqs = {{0.0f, FName(TEXT("idle")), 0.0f, 0.0f, 1.0f, true}};
    Group->InterpTracks.push_back(Track);
    // References by path from wherever the text is read into.
    std::string Level = ExportObjectText(Seq).ToUtf8();
    for (size_t At; (At = Level.find("kismetseed.")) != std::string::npos;)
        Level.erase(At, 11);
    Write("KismetSequence/level.t3d", Level);
    Write(
        "KismetSequence/loop.t3d",
        "Begin Object Class=Sequence Name=Loop\n"
        "    Begin Object Class=SequenceAction Name=A\n"
        "        OutputLinks=((Links=((LinkedOp=SequenceAction'Loop.B'))))\n"
        "    End Object\n"
        "    Begin Object Class=SequenceAction Name=B\n"
        "        OutputLinks=((Links=((LinkedOp=SequenceAction'Loop.A'))))\n"
        "    End Object\n"
        "    Begin Object Class=SeqEvent_RemoteEvent Name=Start\n"
        "        "
        "OutputLinks=((Links=((LinkedOp=SequenceAction'Loop.A'),(LinkedOp=SequenceAction'Loop.B',"
        "InputLinkIdx=7))))\n"
        "    End Object\n"
        "    SequenceObjects=(SequenceAction'Loop.A',SequenceAction'Loop.B',SeqEvent_RemoteEvent'Loop.Start',"
        "Sequence'Loop')\n"
        "End Object\n");
}

void SaveFileSeeds()
{
    Fuzz_InstallSheetSet();
    GQuorField = ConstructObject<UQuorField>();
    GQuorField->AddToRoot();
    for (int32 Slot : {0, 3})
    {
        FQuorSaveHeader Header;
        SaveSlot_InitHeader(Header, Slot, Slot ? TEXT("Town::Gate \u9580") : TEXT("Start"), uint8(Slot));
        // A fixed time, so the seeds do not change from run to run.
        Header.Year = 26;
        Header.Month = 1;
        Header.Day = 2;
        Header.Hour = Header.Minute = Header.Second = 3;
        std::vector<uint8> Image(SaveFile_GetSize(), 0);
        if (!SaveFile_WriteToBuffer(Header, Image))
            Fuzz_Fail("a seed save image cannot be written");
        Write("SaveFile/slot" + std::to_string(Slot) + ".sav", Fuzz_MakeSegments(Image));
    }
}

void IniSeeds()
{
    Write("Ini/engine.ini", "; comment\n[Engine.Engine]\nGameEngine=Engine.GameEngine\nbSmooth=True\n"
                            "Rate=60.5\n[Paths]\nPath=..\\QuorGame\\CookedPC\nPath=..\\Engine\n"
                            "Quoted=\" spaced \"\nEmpty=\n");
    Write("Ini/crlf.ini", "[A]\r\nKey=1\r\n  Spaced Key  =  value  \r\n[ B ]\r\nX=\"\"\r\n");
    FFuzzBytes Wide;
    Wide.U8(0xFF).U8(0xFE);
    for (char16_t C : std::u16string_view(u"[W]\nName=\u540d\u524d\nN=3\n"))
        Wide.U16(C);
    Write("Ini/utf16.ini", Wide.Bytes);
    // A lone surrogate in a value that a write-back never touches.
    FFuzzBytes Lone;
    Lone.U8(0xFF).U8(0xFE);
    for (char16_t C : std::u16string_view(u"[S]\nK=a"))
        Lone.U16(C);
    Lone.U16(0xD800);
    for (char16_t C : std::u16string_view(u"b\n"))
        Lone.U16(C);
    Write("Reproducers/Ini/lone-surrogate.ini", Lone.Bytes);
    // UTF-16 of odd length: a key written after the odd last byte was misaligned.
    FFuzzBytes Odd;
    Odd.U8(0xFF).U8(0xFE);
    for (char16_t C : std::u16string_view(u"[S]\nK=a"))
        Odd.U16(C);
    Odd.U8('b');
    Write("Reproducers/Ini/utf16-odd-length.ini", Odd.Bytes);
}

void LocalizationSeeds()
{
    Write("Localization/menu.int", "[Menu]\nTitle=\"Vendrake\"\nPlain=Start\nEmpty=\"\"\nInner=a \"b\" c\n"
                                   "[Help]\nLine=\"  padded  \"\n");
    Write("Reproducers/Localization/two-quote-pairs.int", "[S]\nTwo=\"\"x\"\"\n");
}

void PlanSheetSeeds()
{
    for (const char* Name : {"equipment_type", "battle_command", "t_battle_calc_damage", "unit_characters"})
        Write(std::string("PlanSheet/") + Name + ".btx",
              ReadFile(fs::path(VDK_SOURCE_DIR) / "Content/PlanData" / (std::string(Name) + ".btx")));
    Write("Reproducers/PlanSheet/dim-600000000.btx",
          "#TYPE\tUCHAR\tULONG\n#DIM\t1\t600000000\n#COMMENT\n#MEMBER\tpad_0\tbig\n#DATA\n\t1\t2\n#END\n");
    // Found by fuzzing: a count past the int32 range on a 16-bit column.
    Write("Reproducers/PlanSheet/dim-past-int32-on-short.btx",
          "#TYPE\tSHORT\n#DIM\t4444444444444\n#COMMENT\n#MEMBER\tbig\n#DATA\n\t1\n#END\n");
}

JxInstruction Op(uint8 Opcode, int32 Operand = 0, uint16 Line = 1)
{
    JxInstruction I;
    I.Opcode = Opcode;
    I.Line = Line;
    I.Operand = Operand;
    return I;
}
int32 Halves(int32 Low, int32 High)
{
    return int32((uint32(uint16(High)) << 16) | uint16(Low));
}

std::vector<uint8_t> ScriptBytes(TArray<JxInstruction> Code, TArray<JxFunctionRecord> Functions,
                                 TArray<uint8> Blob = {})
{
    UQuorBattleScript* Script = ConstructObject<UQuorBattleScript>(GetTransientPackage());
    Script->SetProgram(std::move(Code), std::move(Blob), {1, 2, 3}, {TEXT("seed.jx")}, std::move(Functions));
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    Script->Serialize(Writer);
    return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
}

void BattleScriptSeeds()
{
    // sum(n): s = 0; i = n; while (i) { s += i; --i; } return s;   and main() = sum(10).
    TArray<JxInstruction> Code = {
        Op(JXOP_Enter, Halves(2, 1)),                         // 0: sum, 2 locals, 1 argument
        Op(JXOP_LoadArg, Halves(0, 1)),                       // 1: var0 = argument 1
        Op(JXOP_PushConst, 0),                                // 2
        Op(JXOP_Store, 1),                                    // 3: var1 = 0
        Op(JXOP_Pop),                                         // 4
        Op(JXOP_PushVar, 0),                                  // 5: loop
        Op(JXOP_JumpIfZero, 14),                              // 6
        Op(JXOP_PushVar, 0),                                  // 7
        Op(JXOP_AddStore, 1),                                 // 8
        Op(JXOP_Pop),                                         // 9
        Op(JXOP_PreDec, 0),                                   // 10
        Op(JXOP_Pop),                                         // 11
        Op(JXOP_Jump, 5),                                     // 12
        Op(JXOP_Nop),                                         // 13
        Op(JXOP_PushVar, 1),                                  // 14
        Op(JXOP_Return, int32((1u << 24) | (1u << 16) | 2u)), // 15
        Op(JXOP_Enter, Halves(0, 0)),                         // 16: main
        Op(JXOP_PushConst, 10),                               // 17
        Op(JXOP_Call, 0),                                     // 18
        Op(JXOP_Return, int32(1u << 24)),                     // 19
    };
    Write("BattleScript/sum.jxb", ScriptBytes(Code, {{0, TEXT("sum")}, {16, TEXT("main")}}));
    Write("BattleScript/print.jxb", ScriptBytes({Op(JXOP_Enter, 0), Op(JXOP_PushConst, 5), Op(JXOP_Print, 0),
                                                 Op(JXOP_Nop, 1), Op(JXOP_PrintInt), Op(JXOP_End)},
                                                {{0, TEXT("main")}}, {'v', '=', '%', 'd', '\n', 0}));
    // main loops for ever: the run ends at the target's instruction budget.
    Write("BattleScript/endless-loop.jxb",
          ScriptBytes({Op(JXOP_Enter, Halves(1, 0)), Op(JXOP_PreInc, 0), Op(JXOP_Pop), Op(JXOP_Jump, 1)},
                      {{0, TEXT("main")}}));
    // main leaves 5002 cells on the stack and calls f, which claims 5000
    // arguments and calls itself until the stack overflows.
    Write("Reproducers/BattleScript/dump-claims-5000-arguments.jxb",
          ScriptBytes({Op(JXOP_Enter, Halves(1, 0)), Op(JXOP_PushConst, 5002), Op(JXOP_Store, 0),
                       Op(JXOP_Pop), Op(JXOP_PushConst, 7), Op(JXOP_PreDec, 0), Op(JXOP_JumpIfZero, 8),
                       Op(JXOP_Jump, 4), Op(JXOP_Call, 10), Op(JXOP_Return, 0),
                       Op(JXOP_Enter, Halves(0, 5000)), Op(JXOP_Call, 10), Op(JXOP_Return, 0)},
                      {{0, TEXT("main")}, {10, TEXT("f")}}));
}

void MessageResourceSeeds()
{
    // Two labels sorted by CRC-32, each text ending with the end code; the
    // second holds a name tag (tag 0, no name units).
    struct FText
    {
        const TCHAR* Label;
        std::vector<uint16> Units;
    };
    std::vector<FText> Texts = {
        {TEXT("MSG_TITLE"), {'H', 'i', MESSAGE_CODE_LINE_END, MESSAGE_CODE_END}},
        {TEXT("MSG_NAME"), {'<', MESSAGE_CODE_TAG, 0, 0, '>', MESSAGE_CODE_END}},
    };
    std::sort(Texts.begin(), Texts.end(),
              [](const FText& A, const FText& B)
              { return MessageLabel_Crc32(A.Label) < MessageLabel_Crc32(B.Label); });
    FFuzzBytes Block;
    Block.U32(MESSAGE_BLOCK_VERSION).U32(uint32(Texts.size()));
    Block.Bytes.resize(MESSAGE_HEADER_SIZE, 0);
    uint32 TextOffset = uint32(MESSAGE_HEADER_SIZE + MESSAGE_ENTRY_SIZE * Texts.size());
    for (const FText& T : Texts)
    {
        Block.U32(MessageLabel_Crc32(T.Label)).U16(MessageLabel_Crc16(T.Label)).U8(0).U8(0).U32(TextOffset);
        TextOffset += uint32(T.Units.size() * 2);
    }
    for (const FText& T : Texts)
        for (uint16 U : T.Units)
            Block.U16(U);
    Write("MessageResource/two-labels.msg", Block.Bytes);
}

void ChunkStreamSeeds()
{
    Fuzz_InstallSheetSet();
    TArray<uint8> Request(256, 0);
    Request[0] = uint8(WORKSHEET_MSG_REQUEST);
    ChunkStream S;
    ChunkWriter_Init(S, Request.data() + 4, int32(Request.size()) - 4);
    for (const char16_t* Name : {u"t_party_member", u"design_member"})
    {
        ChunkWriter_Begin(S, CHUNK_TAG_SNAM, 0, 0);
        ChunkStream_WriteString(S, Name);
        ChunkWriter_End(S);
    }
    Request.resize(size_t(4 + S.Cursor));
    Write("ChunkStream/request.bin", std::vector<uint8_t>(Request.begin(), Request.end()));
    const TArray<uint8> Answer = WorkSheet_BuildAnswer(Request.data(), int32(Request.size()));
    Write("ChunkStream/answer.bin", TrimZeros(std::vector<uint8_t>(Answer.begin(), Answer.end())));
}

void AutomationFrameSeeds()
{
    std::vector<FOAMessage> Messages(6);
    Messages[0].Kind = EOAMessage::Init;
    Messages[0].Version = OAProtocolVersion;
    Messages[0].Text = "-openautomate";
    Messages[1].Kind = EOAMessage::Command;
    Messages[1].Command.Code = uint32(EOACommandCode::RunBenchmark);
    Messages[1].Command.BenchmarkName = "bnc";
    Messages[2].Kind = EOAMessage::AddOption;
    Messages[2].Option.Name = "ScreenSize";
    Messages[2].Option.Type = EOAType::Enum;
    Messages[2].Option.Value = FOAValue::MakeEnum("W1920x1080");
    Messages[3].Kind = EOAMessage::NextOption;
    Messages[3].bFlag = true;
    Messages[3].Named.Name = "Quality";
    Messages[3].Named.Value = FOAValue::MakeInt(3);
    Messages[4].Kind = EOAMessage::DisplayFrame;
    Messages[4].Time = 1.25;
    Messages[5].Kind = EOAMessage::AddResultValue;
    Messages[5].Named.Name = "fps";
    Messages[5].Named.Value = FOAValue::MakeFloat(59.5);
    for (const FOAMessage& M : Messages)
        Write(std::string("AutomationFrame/") + OA_MessageName(M.Kind) + ".oaf", OA_EncodeFrame(M));
}

void CopyDataSeeds()
{
    for (uint8 Mode : {0, 1})
    {
        FFuzzBytes M;
        M.U8(Mode).U32(COPYDATA_FRAME_MAGIC).U32(5).U64(17).Raw("hello");
        Write(std::string("CopyData/") + (Mode ? "closed" : "open") + ".cd", M.Bytes);
    }
    FFuzzBytes Empty;
    Empty.U8(1).U32(COPYDATA_FRAME_MAGIC).U32(0).U64(18);
    Write("CopyData/empty.cd", Empty.Bytes);
    // Half a header on a connection that stays open.
    FFuzzBytes Half;
    Half.U8(0).U32(COPYDATA_FRAME_MAGIC).U32(5);
    Write("Reproducers/CopyData/half-header-kept-open.cd", Half.Bytes);
}
void PhysicsAssetSeeds()
{
    Write("PhysicsAsset/figure.t3d", ReadFile(VDK_SOURCE_DIR "/Content/Physics/Figure_Physics.t3d"));
    Write("PhysicsAsset/two-bodies.t3d",
          "Begin Object Class=PhysicsAsset Name=Pair\n"
          "    BodySetup=((BoneName=\"chara_center\",Radius=10,Length=20,Mass=5),"
          "(BoneName=\"spine\",Radius=8,Length=10,CenterX=5,Mass=3))\n"
          "    "
          "ConstraintSetup=((JointName=\"spine\",ConstraintBone1=\"spine\",ConstraintBone2=\"chara_center\","
          "Swing1LimitAngle=30,Swing2LimitAngle=30,TwistLimitAngle=10))\n"
          "End Object\n");
    Write("PhysicsAsset/joint-to-nothing.t3d",
          "Begin Object Class=PhysicsAsset Name=Loose\n"
          "    BodySetup=((BoneName=\"head\",Radius=10,Length=0,Mass=1))\n"
          "    ConstraintSetup=((ConstraintBone1=\"head\",ConstraintBone2=\"neck\"))\n"
          "End Object\n");
}

// UI scene packages: the engine widgets' fixture, the game widgets' fixture
// (refused where the game classes are missing) and a small scene the fuzz
// target looks for by name.
void UISceneSeeds()
{
    Write("UIScene/platform.t3d", ReadFile(VDK_SOURCE_DIR "/Tests/Fixtures/UI/UI_TEST_PLATFORM.t3d"));
    Write("UIScene/game-widgets.t3d", ReadFile(VDK_SOURCE_DIR "/Tests/Fixtures/UI/UI_TEST_WIDGETS.t3d"));
    Write("UIScene/named.t3d",
          "Begin Object Class=UIScene Name=fuzz_scene\n"
          "    SceneFlags=2048\n"
          "    Begin Object Class=UIPanel Name=box\n"
          "        WidgetId=1\n"
          "        Position=(X=10.000000,Y=20.000000)\n"
          "        Size=(X=300.000000,Y=200.000000)\n"
          "        Opacity=0.500000\n"
          "        Begin Object Class=UIImage Name=picture\n"
          "            WidgetId=2\n"
          "            Position=(X=4.000000,Y=4.000000)\n"
          "            Size=(X=64.000000,Y=64.000000)\n"
          "            Begin Object Class=UIComp_DrawImage Name=pictureDraw\n"
          "                StyleFlags=5\n"
          "                ColorOverride=(R=0.500000,G=1.000000,B=1.000000,A=1.000000)\n"
          "                Coordinates=(U=0.000000,V=0.000000,UL=32.000000,VL=32.000000)\n"
          "            End Object\n"
          "        End Object\n"
          "        Begin Object Class=UIPanel Name=shut\n"
          "            WidgetId=3\n"
          "            bHidden=True\n"
          "        End Object\n"
          "    End Object\n"
          "End Object\n");
}

void FieldTableSeeds()
{
    // The content's own table texts, and the images they compile into.
    const fs::path Content = fs::path(VDK_SOURCE_DIR) / "Content" / "Field";
    for (const char* Name : {"P_FIELD_DATA", "P_QUEST_DATA", "TST_0010_DATA_000"})
    {
        const std::vector<uint8_t> Text = ReadFile(Content / (std::string(Name) + ".tbl"));
        Write(std::string("FieldTableText/") + Name + ".tbl", Text);
        std::vector<FFieldTableSource> Tables;
        FString Error;
        if (!FieldTable_ReadText(std::string_view(reinterpret_cast<const char*>(Text.data()), Text.size()),
                                 Tables, Error))
            Fuzz_Fail("a content table text does not compile");
        for (const FFieldTableSource& T : Tables)
            if (T.Name.ToUtf8() == "DATA_LOCA" || T.Name.ToUtf8() == "QUEST_FLAG_SET" ||
                T.Name.ToUtf8() == "TST_0010_NPC_SET")
                Write("FieldTableImage/" + T.Name.ToUtf8() + ".bin", T.Image);
    }
    Write("FieldTableText/conditions.tbl",
          "Table C\nColumn cond A\nColumn inline:4 B\nColumn u16 C\n"
          "Row { (int(1, 2) >= 3 || bool(4, 5)) && 7 != 8 } \"abc\" 65535\nRow - \"\" 0\nEnd\n");
    // An image whose program loops back to its root.
    std::vector<FFieldTableSource> Tables;
    FString Error;
    FieldTable_ReadText("Table C\nColumn cond A\nRow { 1 == 2 }\nEnd\n", Tables, Error);
    std::vector<uint8_t> Cycle = Tables[0].Image;
    Cycle[Cycle.size() - 8 * 3 + 1] = 0;
    Write("FieldTableImage/cycle.bin", Cycle);
}

void AImapSeeds()
{
    // An open board, and open ground with a blocked square, as the encoder writes them.
    TArray<uint8> Cells(size_t(AIMAP_CELL_COUNT), 1);
    Write("AImap/all-open.runs", UQuorBattleAImap::EncodeCells(Cells));
    for (int32 Y = 0; Y < AIMAP_CELLS_PER_SIDE; ++Y)
        for (int32 X = 0; X < AIMAP_CELLS_PER_SIDE; ++X)
            Cells[size_t(Y * AIMAP_CELLS_PER_SIDE + X)] = uint8(
                X >= 192 && X < 320 && Y >= 192 && Y < 320 && !(X >= 272 && X < 280 && Y >= 272 && Y < 280));
    Write("AImap/open-square.runs", UQuorBattleAImap::EncodeCells(Cells));
    // A stream one run short.
    std::vector<uint8_t> Short = UQuorBattleAImap::EncodeCells(Cells);
    appStoreLittle32(Short.data(), appLoadLittle32(Short.data()) + 1);
    Write("AImap/one-run-short.runs", Short);
}
void PadRecordSeeds()
{
    // Two frames as a take writes them: one quiet, one with a press, a
    // release and an empty key name.
    TArray<FKeyInfoFrame> Frames(2);
    Frames[0].Time = 1.0f / 60.0f;
    Frames[1].Time = 1.0f / 30.0f;
    Frames[1].LeftY = 0.75f;
    Frames[1].Events = {
        {FName(TEXT("Escape")), 0, 0.0f}, {FName(TEXT("Escape")), 1, 0.0f}, {FName(), 0, 0.0f}};
    TArray<uint8> Bytes;
    KeyInfo_WriteFrames(Frames, Bytes);
    Write("PadRecord/two-frames.bin", Bytes);
    // The same, cut inside the second frame's events.
    Bytes.resize(Bytes.size() - 20);
    Write("PadRecord/cut-short.bin", Bytes);
}

// Every file of a folder of the source tree, in name order.
std::vector<fs::path> SourceFiles(const char* Rel)
{
    std::vector<fs::path> Files;
    for (const auto& Entry : fs::directory_iterator(fs::path(VDK_SOURCE_DIR) / Rel))
        if (Entry.is_regular_file())
            Files.push_back(Entry.path());
    std::sort(Files.begin(), Files.end());
    return Files;
}

void TimelineSeeds()
{
    for (const fs::path& File : SourceFiles("Content/Timelines"))
        Write("Timeline/" + File.filename().string(), ReadFile(File));
    // A point and a nested play of a timeline that is not there.
    Write("Timeline/point-and-nested.t3d", "Begin Object Class=VFXVorl Name=Small\n"
                                           "    Length=0.500000\n"
                                           "    Begin Object Class=VFXTrackPoint Name=At\n"
                                           "        m_strName=\"At\"\n"
                                           "        StartTime=0.000000\n"
                                           "        EndTime=0.500000\n"
                                           "    End Object\n"
                                           "    Tracks=(VFXTrackPoint'Small.At')\n"
                                           "End Object\n");
    // Found by fuzzing: a text of no object compiled into an empty package.
    Write("Reproducers/Timeline/no-object.t3d", "// a file cut before its first object\n");
}

void RtfTextSeeds()
{
    Write("RtfText/eula.rtf", ReadFile(fs::path(VDK_SOURCE_DIR) / "Content/Binaries/eula.rtf"));
    Write("RtfText/groups.rtf",
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
          "{\\*\\unknown skipped}{\\info{\\title t}}A\\par B\\line C\\tab D\\~E\\-F\\{\\}\\\\}");
    Write("RtfText/unicode.rtf", "{\\rtf1\\uc1\\u12354?\\uc2\\u-3?? \\u55357?\\u56832?\\'82\\'a0\\'8\\par}");
    Write("RtfText/plain.txt", "not rich text \x82\xa0\n");
    Write("RtfText/unbalanced.rtf", "{\\rtf1{{{\\b bold}\\par\\'");
}

// The cooked packages of the game tree this program was built with, one or
// two of each kind of content; none when the tree's content is not built.
void ContentPackageSeeds()
{
    const char* Packages[] = {"B1_000_1000T",    "EF_QJ_BTL_01",  "CA0100_00_00", "CA0100_MOT_0",
                              "WP_000000000",    "TST_0000_PROP", "SE_SYSTEM_00", "CHR_ABU_INTER",
                              "EngineMaterials", "VFX_BattleTex", "VFX_HitSpark", "VFX_DamageFont",
                              "P_FIELD_DATA",    "PLAN_BTL_AIMAP"};
    for (const char* Name : Packages)
    {
        const fs::path File = fs::path(VDK_GAME_COOKED_DIR) / (std::string(Name) + ".upk");
        if (!fs::exists(File))
        {
            std::fprintf(stderr, "FuzzSeedWriter: %s is not built; ContentPackage keeps its stored seed\n",
                         File.string().c_str());
            continue;
        }
        Write("ContentPackage/" + std::string(Name) + ".upk", ReadFile(File));
    }
    // The game's fonts hold 1024 x 1024 pages; a font of one small page stands for them.
    UPackage* Fonts = CreatePackage(TEXT("fontseed"));
    UFont* Font =
        ConstructObject<UFont>(UFont::StaticClass(), Fonts, FName(TEXT("Small")), RF_Public | RF_Standalone);
    Font->Characters.assign(128, {});
    for (int32 I = 0; I < 4; ++I)
    {
        FFontCharacter& C = Font->Characters[size_t('A' + I)];
        C.StartU = I * 4;
        C.USize = C.VSize = 4;
        Font->CharRemap[uint16('A' + I)] = uint16('A' + I);
    }
    Font->Characters.push_back({0, 4, 8, 4, 0, 1});
    Font->CharRemap[0x3042] = 128;
    auto Page = std::make_unique<FFontTexture>();
    Page->SizeX = 16;
    Page->SizeY = 8;
    Page->Pixels.assign(16 * 8, 0x80);
    Font->Textures.push_back(std::move(Page));
    Font->IsRemapped = true;
    Font->LineHeight = 4;
    Write("ContentPackage/small-font.upk", SaveToBytes(Fonts));
}

// Each shader file with the two bytes that pick it (its place in name order)
// and, for a file without types of its own, the first file with types.
void ShaderSourceSeeds()
{
    const std::vector<fs::path> Files = SourceFiles("Content/Shaders");
    for (size_t I = 0; I < Files.size(); ++I)
    {
        std::vector<uint8_t> Bytes = {uint8_t(I), 0};
        const std::vector<uint8_t> Text = ReadFile(Files[I]);
        Bytes.insert(Bytes.end(), Text.begin(), Text.end());
        Write("ShaderSource/" + Files[I].filename().string(), Bytes);
    }
}

void MaterialTextSeeds()
{
    for (const fs::path& File : SourceFiles("Content/Materials"))
        Write("MaterialText/" + File.filename().string(), ReadFile(File));
    Write("MaterialText/parameters.t3d",
          "Begin Object Class=Material Name=M_Params\n"
          "    Begin Object Class=MaterialExpressionVectorParameter Name=Tint\n"
          "        ParameterName=\"Color\"\n"
          "    End Object\n"
          "    Begin Object Class=MaterialExpressionScalarParameter Name=Strength\n"
          "        ParameterName=\"saido\"\n"
          "    End Object\n"
          "    Begin Object Class=MaterialExpressionMultiply Name=Mul\n"
          "        A=(Expression=MaterialExpressionVectorParameter'Tint',Mask=1,MaskR=1,MaskG=1,MaskB=1)\n"
          "        B=(Expression=MaterialExpressionScalarParameter'Strength')\n"
          "    End Object\n"
          "    DiffuseColor=(Expression=MaterialExpressionMultiply'Mul')\n"
          "    BlendMode=2\n"
          "    TwoSided=1\n"
          "    "
          "Expressions=(MaterialExpressionVectorParameter'Tint',MaterialExpressionScalarParameter'Strength',"
          "MaterialExpressionMultiply'Mul')\n"
          "End Object\n");
    // A graph that feeds itself.
    Write("MaterialText/loop.t3d", "Begin Object Class=Material Name=M_Loop\n"
                                   "    Begin Object Class=MaterialExpressionAdd Name=A\n"
                                   "        A=(Expression=MaterialExpressionAdd'B')\n"
                                   "    End Object\n"
                                   "    Begin Object Class=MaterialExpressionAdd Name=B\n"
                                   "        A=(Expression=MaterialExpressionAdd'A')\n"
                                   "    End Object\n"
                                   "    EmissiveColor=(Expression=MaterialExpressionAdd'A')\n"
                                   "    Expressions=(MaterialExpressionAdd'A',MaterialExpressionAdd'B')\n"
                                   "End Object\n");
}

void FontListSeeds()
{
    Write("FontList/FontList.txt", ReadFile(fs::path(VDK_SOURCE_DIR) / "Content/Fonts/FontList.txt"));
    Write("FontList/two-packages.txt",
          "; comment\n"
          "Small Sans 8 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
          "Small Mono 12 /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf 0 ; trailing\n"
          "Other Kana 6 /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc 1\n");
    Write("FontList/bad-line.txt",
          "Small Sans\nSmall Sans 300 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n");
    Write("FontList/no-font.txt", "Small Sans 16 /nonexistent/font.ttf\n");
}
// The menu system data block: as a new game has it, filled, and with every
// checked value out of range.
void SystemDataSeeds()
{
    FPellMenuSystemData System;
    std::vector<uint8_t> Block(PELL_MENU_SYSTEM_DATA_SIZE);
    System.SaveSystemData(Block);
    Write("SystemData/default.bin", Block);

    System.AddMapWork(TEXT("WCMAP_WORLD_000"), 1, 2, 3);
    System.AddMapWork(TEXT("WCMAP_CITY_00_Rivertown"), 4, 5, 6);
    System.SetAchievementCounter(1, 7);
    System.SetBrightness(0.8f);
    System.SetSpareSwitch(true);
    System.SaveSystemData(Block);
    appStoreLittle32(Block.data() + 20076, 3600);
    Write("SystemData/filled.bin", Block);

    const float NaN = std::numeric_limits<float>::quiet_NaN();
    appStoreLittle32(Block.data() + 60, 100000);
    appStoreLittle32(Block.data() + 20076, uint32(-1));
    std::memcpy(Block.data(), &NaN, 4);
    const float Big = 5.0f;
    std::memcpy(Block.data() + 12, &Big, 4);
    appStoreLittle32(Block.data() + 19528 + 4, uint32(-5));
    Write("SystemData/out-of-range.bin", Block);
    Block.resize(PELL_MENU_SYSTEM_DATA_SIZE - 1);
    Write("SystemData/short.bin", Block);
}
// ---- The configuration block of a save ----
// The defaults, every switch on, and sliders out of range or NaN.
void ConfigValuesSeeds()
{
    FDaxConfigValues Record;
    FDaxConfigValues::SetDefault(Record, FDaxConfigValues::AllItems);
    auto Bytes = [](const FDaxConfigValues& R)
    {
        const auto* First = reinterpret_cast<const uint8_t*>(&R);
        return std::vector<uint8_t>(First, First + sizeof(R));
    };
    Write("ConfigValues/default.bin", Bytes(Record));
    Record.ViewFlags = Record.CameraFlags = Record.FollowFlags = Record.SystemFlags = ~0u;
    Record.Reserved32 = Record.Reserved36 = ~0u;
    Write("ConfigValues/all-on.bin", Bytes(Record));
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    Record.Brightness = NaN;
    Record.MainVolume = 7.0f;
    Record.MusicVolume = -3.0f;
    Record.EffectVolume = std::numeric_limits<float>::infinity();
    Record.Sensitivity = NaN;
    Write("ConfigValues/out-of-range.bin", Bytes(Record));
}
// ---- end of the configuration block ----
} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 2)
    {
        std::fprintf(stderr, "usage: FuzzSeedWriter <Tests/Fixtures/Fuzz>\n");
        return 2;
    }
    Out = Argv[1];
    Fuzz_ScratchTree();
    appRegisterEngineClasses();
    Fuzz_InitClasses();
    PackageSeeds();
    TextAssetSeeds();
    SaveFileSeeds();
    IniSeeds();
    LocalizationSeeds();
    PlanSheetSeeds();
    BattleScriptSeeds();
    MessageResourceSeeds();
    ChunkStreamSeeds();
    AutomationFrameSeeds();
    CopyDataSeeds();
    KismetSequenceSeeds();
    PhysicsAssetSeeds();
    UISceneSeeds();
    ParticleSystemSeeds();
    AImapSeeds();
    FieldTableSeeds();
    PadRecordSeeds();
    TimelineSeeds();
    RtfTextSeeds();
    ContentPackageSeeds();
    ShaderSourceSeeds();
    MaterialTextSeeds();
    FontListSeeds();
    SystemDataSeeds();
    ConfigValuesSeeds();
    return 0;
}
