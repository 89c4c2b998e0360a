#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Distribution.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace
{
struct FUndoTestPoint
{
    DECLARE_STRUCT(FUndoTestPoint)
    int32 X = 0;
    FString Label;
    UObject* Ref = nullptr;
    static void StaticRegisterProperties(UScriptStruct*);
};

enum EUndoTestKind : uint8
{
    UTK_None,
    UTK_One,
    UTK_Two,
};

// Every declared property kind, and native arrays written after them.
class UUndoTestThing : public UObject
{
    DECLARE_CLASS(UUndoTestThing, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override
    {
        Super::Serialize(Ar);
        Ar << NativeBytes << NativeWords;
        if (Ar.IsLoading() && bFailLoad)
            Ar.SetError(TEXT("refused"));
    }
    void PostEditChange(FProperty* Property) override
    {
        ++PostEditChanges;
        EXPECT_EQ(Property, nullptr);
    }

    uint8 ByteValue = 1;
    EUndoTestKind Kind = UTK_One;
    int32 IntValue = 2;
    UBOOL bFlag : 1 = 1;
    float FloatValue = 3.5f;
    FName NameValue = FName(TEXT("First"));
    FString StrValue = TEXT("日本語");
    UObject* ObjectValue = nullptr;
    FUndoTestPoint Point;
    TArray<int32> IntArray{1, 2, 3};
    TArray<FUndoTestPoint> Points;
    TArray<UObject*> Objects;
    int32 Fixed[3] = {7, 8, 9};

    TArray<uint8> NativeBytes{0xAA, 0xBB};
    TArray<int32> NativeWords{-1};

    int32 PostEditChanges = 0;
    static inline bool bFailLoad = false;
};

void FUndoTestPoint::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FUndoTestPoint, X, CPF_None);
    VDK_PROPERTY(FUndoTestPoint, Label, CPF_None);
    VDK_PROPERTY(FUndoTestPoint, Ref, CPF_None);
}

void UUndoTestThing::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UUndoTestThing, ByteValue, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, Kind, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, IntValue, CPF_Edit);
    VDK_BITFIELD(UUndoTestThing, bFlag, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, FloatValue, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, NameValue, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, StrValue, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, ObjectValue, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, Point, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, IntArray, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, Points, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, Objects, CPF_Edit);
    VDK_PROPERTY(UUndoTestThing, Fixed, CPF_Edit);
}

std::string Describe(const UObject* Obj)
{
    auto Name = [](const UObject* O) { return O ? O->GetName().ToUtf8() : std::string("null"); };
    const UUndoTestThing& T = *static_cast<const UUndoTestThing*>(Obj);
    std::ostringstream S;
    S << int(T.ByteValue) << ' ' << int(T.Kind) << ' ' << T.IntValue << ' ' << int(T.bFlag) << ' '
      << T.FloatValue << ' ' << T.NameValue.ToString().ToUtf8() << ' ' << T.StrValue.ToUtf8() << ' '
      << Name(T.ObjectValue) << " {" << T.Point.X << ' ' << T.Point.Label.ToUtf8() << ' ' << Name(T.Point.Ref)
      << "} [";
    for (int32 V : T.IntArray)
        S << V << ',';
    S << "] [";
    for (const FUndoTestPoint& P : T.Points)
        S << P.X << ':' << P.Label.ToUtf8() << ':' << Name(P.Ref) << ',';
    S << "] [";
    for (const UObject* O : T.Objects)
        S << Name(O) << ',';
    S << "] " << T.Fixed[0] << ',' << T.Fixed[1] << ',' << T.Fixed[2] << " [";
    for (uint8 B : T.NativeBytes)
        S << int(B) << ',';
    S << "] [";
    for (int32 W : T.NativeWords)
        S << W << ',';
    S << ']';
    return S.str();
}

class TransactorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Trans = ConstructObject<UTransactor>();
        Trans->AddToRoot();
        Other = ConstructObject<UUndoTestThing>(nullptr, NAME_None, RF_Transactional);
        Another = ConstructObject<UUndoTestThing>(nullptr, NAME_None, RF_Transactional);
        Thing = MakeThing();
    }
    void TearDown() override
    {
        UUndoTestThing::bFailLoad = false;
        for (UObject* O : {static_cast<UObject*>(Trans), static_cast<UObject*>(Thing),
                           static_cast<UObject*>(Other), static_cast<UObject*>(Another)})
            UObject::StaticDestroyObject(O);
        EXPECT_EQ(GUndo, nullptr);
    }
    UUndoTestThing* MakeThing(EObjectFlags Flags = RF_Transactional)
    {
        auto* T = ConstructObject<UUndoTestThing>(nullptr, NAME_None, Flags);
        T->ObjectValue = Other;
        T->Point = FUndoTestPoint{4, FString(TEXT("p")), Other};
        T->Points = {FUndoTestPoint{1, FString(TEXT("a")), Other}};
        T->Objects = {Other, nullptr};
        return T;
    }
    // One transaction named Title around Edit, which Modifies what it changes.
    void Transact(const TCHAR* Title, const std::function<void()>& Edit)
    {
        Trans->Begin(Title);
        Edit();
        Trans->End();
    }

    UTransactor* Trans = nullptr;
    UUndoTestThing* Thing = nullptr;
    UUndoTestThing* Other = nullptr;
    UUndoTestThing* Another = nullptr;
};

TEST_F(TransactorTest, UndoRestoresEveryPropertyKindAndNativeDataRedoReappliesIt)
{
    const std::pair<const char*, std::function<void(UUndoTestThing&)>> Cases[] = {
        {"byte", [](UUndoTestThing& T) { T.ByteValue = 200; }},
        {"enum", [](UUndoTestThing& T) { T.Kind = UTK_Two; }},
        {"int", [](UUndoTestThing& T) { T.IntValue = -77; }},
        {"bit field", [](UUndoTestThing& T) { T.bFlag = 0; }},
        {"float", [](UUndoTestThing& T) { T.FloatValue = -0.25f; }},
        {"name", [](UUndoTestThing& T) { T.NameValue = FName(TEXT("Second")); }},
        {"string", [](UUndoTestThing& T) { T.StrValue = TEXT("changed"); }},
        {"object to another", [this](UUndoTestThing& T) { T.ObjectValue = Another; }},
        {"object to null", [](UUndoTestThing& T) { T.ObjectValue = nullptr; }},
        {"struct members",
         [this](UUndoTestThing& T) {
             T.Point = FUndoTestPoint{9, FString(TEXT("q")), Another};
         }},
        {"array grown", [](UUndoTestThing& T) { T.IntArray.push_back(4); }},
        {"array emptied", [](UUndoTestThing& T) { T.IntArray.clear(); }},
        {"array of structs",
         [this](UUndoTestThing& T) {
             T.Points = {{5, FString(TEXT("b")), nullptr}, {6, FString(), Another}};
         }},
        {"array of objects", [this](UUndoTestThing& T) { T.Objects = {Another}; }},
        {"fixed array element", [](UUndoTestThing& T) { T.Fixed[2] = 99; }},
        {"native bytes", [](UUndoTestThing& T) { T.NativeBytes.assign(300, 0x11); }},
        {"native words emptied", [](UUndoTestThing& T) { T.NativeWords.clear(); }},
    };
    for (const auto& [Name, Change] : Cases)
    {
        SCOPED_TRACE(Name);
        UUndoTestThing* T = MakeThing();
        const std::string Before = Describe(T);
        Transact(TEXT("Change"),
                 [&, &Change = Change]
                 {
                     EXPECT_TRUE(T->Modify());
                     Change(*T);
                 });
        const std::string After = Describe(T);
        ASSERT_NE(Before, After);
        ASSERT_TRUE(Trans->Undo());
        EXPECT_EQ(Describe(T), Before);
        ASSERT_TRUE(Trans->Redo());
        EXPECT_EQ(Describe(T), After);
        EXPECT_EQ(T->PostEditChanges, 2);
        UObject::StaticDestroyObject(T);
    }
}

TEST_F(TransactorTest, CurveEditorTabsComeBack)
{
    auto* Setup = ConstructObject<UInterpCurveEdSetup>(nullptr, NAME_None, RF_Transactional);
    Setup->AddCurveToCurrentTab(Other, FString(TEXT("Size")), FColor(1, 2, 3), true, false, false, true, -1,
                                1);
    Transact(TEXT("Tabs"),
             [&]
             {
                 Setup->Modify();
                 Setup->Tabs.push_back(FCurveEdTab{FString(TEXT("Second")), {}});
                 Setup->ActiveTab = 1;
                 Setup->Tabs[0].Curves[0].bHideCurve = true;
             });
    ASSERT_TRUE(Trans->Undo());
    ASSERT_EQ(Setup->Tabs.size(), 1u);
    EXPECT_EQ(Setup->ActiveTab, 0);
    const FCurveEdEntry& Entry = Setup->Tabs[0].Curves.at(0);
    EXPECT_EQ(Entry.CurveObject, Other);
    EXPECT_EQ(Entry.CurveName, FString(TEXT("Size")));
    EXPECT_EQ(Entry.CurveColor.R, 1);
    EXPECT_EQ(Entry.CurveColor.B, 3);
    EXPECT_FALSE(Entry.bHideCurve);
    EXPECT_TRUE(Entry.bClamp);
    EXPECT_EQ(Entry.ClampLow, -1.0f);
    ASSERT_TRUE(Trans->Redo());
    EXPECT_EQ(Setup->Tabs.size(), 2u);
    EXPECT_TRUE(Setup->Tabs[0].Curves[0].bHideCurve);
    UObject::StaticDestroyObject(Setup);
}

TEST_F(TransactorTest, CancelPutsObjectsBackAndLeavesNoRecord)
{
    const std::string Before = Describe(Thing);
    const int32 Index = Trans->Begin(TEXT("Outer"));
    EXPECT_EQ(Trans->Begin(TEXT("Inner")), Index);
    Thing->Modify();
    Thing->IntValue = 1000;
    Thing->NativeBytes.clear();
    Trans->Cancel(Index + 1); // not the open transaction: nothing happens
    EXPECT_TRUE(Trans->IsActive());
    Trans->Cancel(Index);
    EXPECT_FALSE(Trans->IsActive());
    EXPECT_EQ(GUndo, nullptr);
    EXPECT_EQ(Describe(Thing), Before);
    EXPECT_FALSE(Trans->CanUndo());
    EXPECT_EQ(Trans->UndoCount(), 0);
    // A later change outside any transaction is not recorded.
    EXPECT_FALSE(Thing->Modify());
}

TEST_F(TransactorTest, NestedTransactionsMakeOneRecordUndoneAsAWhole)
{
    const std::string ThingBefore = Describe(Thing), OtherBefore = Describe(Other);
    Trans->Begin(TEXT("Outer"));
    Thing->Modify();
    Thing->IntValue = 10;
    Trans->Begin(TEXT("Inner"));
    Other->Modify();
    Other->StrValue = TEXT("inner");
    Thing->Modify(); // recorded once: its state before the outer change stays
    Thing->IntValue = 11;
    Trans->End();
    EXPECT_TRUE(Trans->IsActive());
    EXPECT_FALSE(Trans->Undo()); // not while open
    Trans->End();
    EXPECT_FALSE(Trans->IsActive());
    FString Title;
    ASSERT_TRUE(Trans->CanUndo(&Title));
    EXPECT_EQ(Title, FString(TEXT("Outer")));
    EXPECT_EQ(Trans->UndoCount(), 1);
    ASSERT_TRUE(Trans->Undo());
    EXPECT_EQ(Describe(Thing), ThingBefore);
    EXPECT_EQ(Describe(Other), OtherBefore);
    EXPECT_FALSE(Trans->Undo());
}

TEST_F(TransactorTest, NewTransactionAfterUndoDropsTheRedoTail)
{
    Transact(TEXT("One"),
             [&]
             {
                 Thing->Modify();
                 Thing->IntValue = 1;
             });
    Transact(TEXT("Two"),
             [&]
             {
                 Thing->Modify();
                 Thing->IntValue = 2;
             });
    ASSERT_TRUE(Trans->Undo());
    FString Title;
    ASSERT_TRUE(Trans->CanRedo(&Title));
    EXPECT_EQ(Title, FString(TEXT("Two")));
    // A transaction that records nothing makes no record and keeps the redo.
    Transact(TEXT("Empty"), [] {});
    EXPECT_TRUE(Trans->CanRedo());
    Transact(TEXT("Three"),
             [&]
             {
                 Thing->Modify();
                 Thing->IntValue = 3;
             });
    EXPECT_FALSE(Trans->CanRedo());
    EXPECT_FALSE(Trans->Redo());
    EXPECT_EQ(Trans->UndoCount(), 2);
    ASSERT_TRUE(Trans->Undo());
    EXPECT_EQ(Thing->IntValue, 1);
    ASSERT_TRUE(Trans->Undo());
    EXPECT_EQ(Thing->IntValue, 2); // the default of MakeThing
    Trans->Reset(TEXT("test"));
    EXPECT_FALSE(Trans->CanUndo());
    EXPECT_FALSE(Trans->CanRedo());
}

TEST_F(TransactorTest, ModifyRecordsOnlyTransactionalLiveObjectsInAnOpenTransaction)
{
    EXPECT_FALSE(Thing->Modify()); // no transaction open
    UUndoTestThing* Plain = MakeThing(RF_NoFlags);
    UUndoTestThing* Doomed = MakeThing();
    Doomed->MarkPendingKill();
    UObject* Default = UUndoTestThing::StaticClass()->GetDefaultObject();
    Trans->Begin(TEXT("Edit"));
    EXPECT_FALSE(Plain->Modify());
    EXPECT_FALSE(Doomed->Modify());
    EXPECT_FALSE(Default->Modify());
    Plain->IntValue = 50;
    Trans->End();
    EXPECT_FALSE(Trans->CanUndo());
    EXPECT_EQ(Plain->IntValue, 50);
    UObject::StaticDestroyObject(Plain);
    UObject::StaticDestroyObject(Doomed);
}

TEST_F(TransactorTest, UndoSkipsObjectsFreedSinceAndClearsReferencesToThem)
{
    UUndoTestThing* Gone = MakeThing();
    Thing->ObjectValue = Gone;
    Transact(TEXT("Both"),
             [&]
             {
                 Gone->Modify();
                 Thing->Modify();
                 Gone->IntValue = 5;
                 Thing->IntValue = 6;
                 Thing->ObjectValue = nullptr;
             });
    UObject::StaticDestroyObject(Gone);
    ASSERT_TRUE(Trans->Undo());
    EXPECT_EQ(Thing->IntValue, 2);
    EXPECT_EQ(Thing->ObjectValue, nullptr); // was Gone: freed, so not brought back
    ASSERT_TRUE(Trans->Redo());
    EXPECT_EQ(Thing->IntValue, 6);
}

TEST_F(TransactorTest, UndoCallsPostEditChangeAndBroadcasts)
{
    Transact(TEXT("Edit"),
             [&]
             {
                 Thing->Modify();
                 Thing->IntValue = 9;
             });
    TArray<UObject*> Sent;
    const int32 Handle = GCallbackEvent().Register(CALLBACK_Undo, [&](UObject* O) { Sent.push_back(O); });
    ASSERT_TRUE(Trans->Undo());
    EXPECT_EQ(Thing->PostEditChanges, 1);
    ASSERT_TRUE(Trans->Redo());
    GCallbackEvent().Unregister(Handle);
    EXPECT_EQ(Sent, (TArray<UObject*>{Thing, Thing}));
}

TEST_F(TransactorTest, QueueDropsTheOldestRecordsPastItsMemory)
{
    const auto Fill = [&](uint8 Value)
    {
        Transact(TEXT("Big"),
                 [&]
                 {
                     Thing->Modify();
                     Thing->NativeBytes.assign(1000, Value);
                 });
    };
    Thing->NativeBytes.assign(1000, 7);
    Fill(9);
    const int64 RecordSize = Trans->GetUndoSize(); // every record below is as large
    ASSERT_GT(RecordSize, 1000);
    Trans->Reset(TEXT("test"));
    Trans->MaxMemory = RecordSize * 5 / 2;
    for (uint8 I = 0; I < 3; ++I)
        Fill(I);
    EXPECT_EQ(Trans->UndoCount(), 2);
    EXPECT_LE(Trans->GetUndoSize(), Trans->MaxMemory);
    ASSERT_TRUE(Trans->Undo());
    ASSERT_TRUE(Trans->Undo());
    EXPECT_EQ(Thing->NativeBytes, TArray<uint8>(1000, 0)); // the state before the oldest kept record
    EXPECT_FALSE(Trans->Undo());

    // One record larger than the whole queue is still kept.
    Trans->MaxMemory = 10;
    Transact(TEXT("Huge"),
             [&]
             {
                 Thing->Modify();
                 Thing->NativeBytes.clear();
             });
    EXPECT_EQ(Trans->UndoCount(), 1);
}

TEST_F(TransactorTest, ARestoreThatDoesNotReadLeavesTheObjectAsItWas)
{
    Transact(TEXT("Edit"),
             [&]
             {
                 Thing->Modify();
                 Thing->IntValue = 9;
                 Thing->NativeBytes = {1};
             });
    const std::string Now = Describe(Thing);
    UUndoTestThing::bFailLoad = true;
    FLogCapture Warnings;
    EXPECT_TRUE(Trans->Undo());
    EXPECT_EQ(Describe(Thing), Now);
    EXPECT_TRUE(Warnings.Contains("cannot restore"));
}
} // namespace

IMPLEMENT_STRUCT(FUndoTestPoint)
IMPLEMENT_CLASS(UUndoTestThing)
