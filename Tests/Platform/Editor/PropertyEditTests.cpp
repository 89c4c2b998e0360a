/*
 * Checks property edits on small reflected test objects: the value written, the order of
 * notifications, the undo buffer, and the rows and texts that stand for properties. The test
 * classes, the notify hook and the registered callback append to one shared list, GEvents, so a
 * single comparison covers the order across them. The fixture starts an editor, makes one object
 * and keeps its Describe text, against which later states are compared to show that nothing else
 * moved. A row is a path of property and element steps, resolved from the outermost object at the
 * moment it is used. Classes must be initialised before properties are looked up by name.
 */
#include "Platform/Editor/PropertyEdit.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// What happened during an edit, in order.
TArray<std::string> GEvents;

// A struct with two editable members, held both directly (Offset) and as an array element
// (Points), so that paths can end at a struct or go one step further into it.
struct FPropEditPoint
{
    DECLARE_STRUCT(FPropEditPoint)
    int32 X = 0;
    FString Name;
    static void StaticRegisterProperties(UScriptStruct*);
};

// Zeta is declared and registered before Alpha on purpose: declaration order and alphabetical
// order then differ, and the rows test can tell an unsorted list from a sorted one.
class UPropEditBase : public UObject
{
    DECLARE_CLASS(UPropEditBase, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*);
    int32 Zeta = 1;
    int32 Alpha = 2;
    int32 Hidden = 3; // not editable
};

// Holds one property for each kind of value the edit tests write. The expected strings in the
// tests spell out these defaults in full, so a changed default or a new member in Describe means
// changing those strings too.
class UPropEditThing : public UPropEditBase
{
    DECLARE_CLASS(UPropEditThing, UPropEditBase, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*);
    bool Modify() override
    {
        GEvents.push_back("modify");
        return Super::Modify();
    }
    void PostEditChange(FProperty* Property) override
    {
        // A null property is written as "null" rather than dereferenced, since an edit may tell an
        // object of a change without naming a property.
        GEvents.push_back("change " + (Property ? Property->Name.ToString().ToUtf8() : std::string("null")));
    }

    int32 Count = 10;
    float Ratio = 0.25f;
    // A character outside ASCII, so the comparisons also cover the conversion to UTF-8, where it
    // takes more than one byte.
    FString Label = TEXT("門");
    UBOOL bOn : 1 = 0;
    FPropEditPoint Offset{3, FString(TEXT("p"))};
    TArray<int32> Items{1, 2, 3};
    TArray<FPropEditPoint> Points{FPropEditPoint{5, FString(TEXT("q"))}};
    int32 Fixed[3] = {7, 8, 9};
    int32 Locked = 4;
    int32 Constant = 6;
};

// Unrelated to UPropEditThing. Its Foreign property serves as one that does not belong to the
// edited object, and an instance serves as an inner object whose class lacks the edit-inline flag.
class UPropEditOther : public UObject
{
    DECLARE_CLASS(UPropEditOther, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*) { VDK_PROPERTY(UPropEditOther, Foreign, CPF_Edit); }
    int32 Foreign = 0;
};

// An object of an edit-inline class, and a holder that points at some
// inside it and one outside it.
class UPropEditInline : public UObject
{
    DECLARE_CLASS(UPropEditInline, UObject, CLASS_EditInlineNew, EditorTests)

public:
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(UPropEditInline, Level, CPF_Edit);
        // Registered without the edit flag, so the rows expected under an inner object are Level
        // and Next, with no Secret between them.
        VDK_PROPERTY(UPropEditInline, Secret, CPF_None);
        VDK_PROPERTY(UPropEditInline, Next, CPF_Edit);
    }
    bool Modify() override
    {
        // The object's name is part of the event because two objects of this class family take
        // part in a single edit, and their order is what the test compares.
        GEvents.push_back("modify " + GetName().ToUtf8());
        return Super::Modify();
    }
    void PostEditChange(FProperty* Property) override
    {
        GEvents.push_back("change " + GetName().ToUtf8() + " " +
                          (Property ? Property->Name.ToString().ToUtf8() : std::string("null")));
    }
    int32 Level = 1;
    int32 Secret = 2;
    // Can point at a deeper object or back at an earlier one, which gives the test both a chain
    // and a cycle.
    UPropEditInline* Next = nullptr;
};

// Neither names the edit-inline flag nor registers a property. The tests still expect rows under
// an instance, so both the flag and the properties have to come from the parent class.
class UPropEditInlineKind : public UPropEditInline
{
    DECLARE_CLASS(UPropEditInlineKind, UPropEditInline, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*) {}
};

// The three pointers differ in one respect at a time: Inside meets the conditions for editing in
// place, Outside points at an object that was not made inside the holder, and Plain at one whose
// class is not edit-inline.
class UPropEditHolder : public UObject
{
    DECLARE_CLASS(UPropEditHolder, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(UPropEditHolder, Inside, CPF_Edit);
        VDK_PROPERTY(UPropEditHolder, Outside, CPF_Edit);
        VDK_PROPERTY(UPropEditHolder, Plain, CPF_Edit);
    }
    bool Modify() override
    {
        GEvents.push_back("modify holder");
        return Super::Modify();
    }
    void PostEditChange(FProperty* Property) override
    {
        GEvents.push_back("change holder " + (Property ? Property->Name.ToString().ToUtf8() : std::string("null")));
    }
    UPropEditInline* Inside = nullptr;
    UPropEditInline* Outside = nullptr;
    UObject* Plain = nullptr;
};

void FPropEditPoint::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FPropEditPoint, X, CPF_Edit);
    VDK_PROPERTY(FPropEditPoint, Name, CPF_Edit);
}

void UPropEditBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPropEditBase, Zeta, CPF_Edit);
    VDK_PROPERTY(UPropEditBase, Alpha, CPF_Edit);
    // Registered but not editable: the property is known to the class, yet the rows test expects
    // just Zeta and Alpha in this category.
    VDK_PROPERTY(UPropEditBase, Hidden, CPF_None);
}

void UPropEditThing::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPropEditThing, Count, CPF_Edit);
    VDK_PROPERTY(UPropEditThing, Ratio, CPF_Edit);
    VDK_PROPERTY(UPropEditThing, Label, CPF_Edit);
    // C++ gives a bit field no address of its own, so it cannot be registered like the other
    // members and goes through a separate macro.
    VDK_BITFIELD(UPropEditThing, bOn, CPF_Edit);
    VDK_PROPERTY(UPropEditThing, Offset, CPF_Edit);
    VDK_PROPERTY(UPropEditThing, Items, CPF_Edit);
    VDK_PROPERTY(UPropEditThing, Points, CPF_Edit);
    VDK_PROPERTY(UPropEditThing, Fixed, CPF_Edit);
    // Both this property and Constant keep CPF_Edit, so they are still listed as rows; the second
    // flag is what makes an edit of them refused.
    VDK_PROPERTY(UPropEditThing, Locked, CPF_Edit | CPF_EditConst);
    VDK_PROPERTY(UPropEditThing, Constant, CPF_Edit | CPF_Const);
}

// Writes the object as one line, so a single comparison shows the intended change and any
// unintended one. The defaults give "1 2 10 0.25 門 0 {3 p} [1,2,3,] [5:q,] 7,8,9 4 6". Array
// elements keep their trailing comma. Hidden is left out.
std::string Describe(const UPropEditThing& T)
{
    std::ostringstream S;
    S << T.Zeta << ' ' << T.Alpha << ' ' << T.Count << ' ' << T.Ratio << ' ' << T.Label.ToUtf8() << ' '
      << int(T.bOn) << " {" << T.Offset.X << ' ' << T.Offset.Name.ToUtf8() << "} [";
    for (int32 V : T.Items)
        S << V << ',';
    S << "] [";
    for (const FPropEditPoint& P : T.Points)
        S << P.X << ':' << P.Name.ToUtf8() << ',';
    S << "] " << T.Fixed[0] << ',' << T.Fixed[1] << ',' << T.Fixed[2] << ' ' << T.Locked << ' ' << T.Constant;
    return S.str();
}

// Records the name of the property it is told about, which must not be null. Both calls overwrite
// LastSrc, so after an edit it holds the object given to the later one.
class FRecordingHook : public FNotifyHook
{
public:
    void NotifyPreChange(void* Src, FProperty* P) override
    {
        GEvents.push_back("pre " + P->Name.ToString().ToUtf8());
        LastSrc = Src;
    }
    void NotifyPostChange(void* Src, FProperty* P) override
    {
        GEvents.push_back("post " + P->Name.ToString().ToUtf8());
        LastSrc = Src;
    }
    void* LastSrc = nullptr;
};

FProperty* Prop(const TCHAR* Name)
{
    return UPropEditThing::StaticClass()->FindProperty(FString(Name));
}

// A row from a path like "Points", 0, "X": property names with their element.
FPropertyNode Node(std::initializer_list<std::pair<FProperty*, int32>> Steps)
{
    // The path runs from the object inwards: {Points, 0}, {Inner of Points, 0}, {X, 0} means
    // Points[0].X. The index into a TArray belongs to the Inner step, while a fixed array carries
    // the index in its own step, as in {Fixed, 1} for Fixed[1].
    FPropertyNode N;
    for (const auto& [P, I] : Steps)
        N.Path.push_back({P, I});
    return N;
}

class PropertyEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        // RF_Transactional is what lets the edit be recorded for undo; an object made without it
        // further down is edited but leaves nothing to undo.
        Thing = ConstructObject<UPropEditThing>(nullptr, NAME_None, RF_Transactional);
        Original = Describe(*Thing);
        Callback = GCallbackEvent().Register(CALLBACK_ObjectPropertyChanged, [](UObject* O)
                                             { GEvents.push_back("callback " + O->GetName().ToUtf8()); });
        // Cleared last, so that events raised while the editor starts and the object is made do
        // not appear in a test's expected list.
        GEvents.clear();
    }
    void TearDown() override
    {
        // The callback goes first, so the destruction and the editor's shutdown below no longer
        // reach the lambda. GEvents is a global and is emptied at the end for the next test.
        GCallbackEvent().Unregister(Callback);
        UObject::StaticDestroyObject(Thing);
        EditorEngine.Stop();
        GEvents.clear();
    }

    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    UPropEditThing* Thing = nullptr;
    std::string Original;
    int32 Callback = 0;
    FRecordingHook Hook;
};

// The hook's two calls enclose the object's own Modify and PostEditChange, and the broadcast comes
// after them all. Modify has to precede the write, because undo needs the old value.
TEST_F(PropertyEditTest, EditTellsHookRecordsChangesAndBroadcastsInOrder)
{
    FString Error;
    ASSERT_TRUE(appEditProperty(Thing, Prop(TEXT("Count")), 0, TEXT("42"), &Hook, Error)) << Error.ToUtf8();
    EXPECT_EQ(Thing->Count, 42);
    const TArray<std::string> Expected{"pre Count", "modify", "change Count", "post Count",
                                       "callback " + Thing->GetName().ToUtf8()};
    EXPECT_EQ(GEvents, Expected);
    EXPECT_EQ(Hook.LastSrc, Thing);
    FString Title;
    ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
    EXPECT_EQ(Title.ToUtf8(), "Edit Count");
    EXPECT_EQ(GUndo, nullptr); // the transaction is closed: later changes are not recorded into it

    // A member of a struct tells the object's property it is inside.
    GEvents.clear();
    // The path ends at X, but the events below name Points, the property of the first step: that
    // is the one the object itself owns.
    ASSERT_TRUE(
        appEditPropertyNode(Thing,
                            Node({{Prop(TEXT("Points")), 0},
                                  {Prop(TEXT("Points"))->Inner.get(), 0},
                                  {FPropEditPoint::StaticStruct()->FindProperty(FString(TEXT("X"))), 0}}),
                            TEXT("77"), &Hook, Error))
        << Error.ToUtf8();
    const TArray<std::string> ExpectedMember{"pre Points", "modify", "change Points", "post Points",
                                             "callback " + Thing->GetName().ToUtf8()};
    EXPECT_EQ(GEvents, ExpectedMember);
    EXPECT_EQ(Thing->Points[0].X, 77);
}

// A refusal must be decided before anyone is told and before anything is written, so the object,
// the event list and the undo buffer are all compared after every attempt.
TEST_F(PropertyEditTest, RefusedEditLeavesObjectHookAndUndoBufferAlone)
{
    FProperty* X = FPropEditPoint::StaticStruct()->FindProperty(FString(TEXT("X")));
    FProperty* Items = Prop(TEXT("Items"));
    struct FCase
    {
        const char* What;
        FPropertyNode Row;
        const TCHAR* Text;
    };
    // The cases are of three kinds: text that does not parse, properties that may not be edited,
    // and paths that do not fit the object. Fixed and Items have three elements, so index 3 is the
    // first one past the end. In "(X=5,Name=" and "(4,5,oops)" the beginning is readable, which
    // would show a value that was written halfway.
    const FCase Cases[] = {
        {"not a number", Node({{Prop(TEXT("Count")), 0}}), TEXT("abc")},
        {"number with trailing text", Node({{Prop(TEXT("Count")), 0}}), TEXT("12 monkeys")},
        {"unterminated string", Node({{Prop(TEXT("Label")), 0}}), TEXT("\"open")},
        {"edit-const", Node({{Prop(TEXT("Locked")), 0}}), TEXT("1")},
        {"const", Node({{Prop(TEXT("Constant")), 0}}), TEXT("1")},
        {"fixed element past the end", Node({{Prop(TEXT("Fixed")), 3}}), TEXT("1")},
        {"negative fixed element", Node({{Prop(TEXT("Fixed")), -2}}), TEXT("1")},
        {"whole fixed array", Node({{Prop(TEXT("Fixed")), INDEX_NONE}}), TEXT("(1,2,3)")},
        {"array element past the end", Node({{Items, 0}, {Items->Inner.get(), 3}}), TEXT("1")},
        {"struct member bad text", Node({{Prop(TEXT("Offset")), 0}, {X, 0}}), TEXT("1.5.5")},
        {"partly read struct", Node({{Prop(TEXT("Offset")), 0}}), TEXT("(X=5,Name=")},
        {"partly read array", Node({{Items, 0}}), TEXT("(4,5,oops)")},
        {"member of another struct", Node({{Prop(TEXT("Count")), 0}, {X, 0}}), TEXT("1")},
        {"property of another class",
         Node({{UPropEditOther::StaticClass()->FindProperty(FString(TEXT("Foreign"))), 0}}), TEXT("1")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FString Error;
        const bool bOk = appEditPropertyNode(Thing, C.Row, FString(C.Text), &Hook, Error);
        EXPECT_FALSE(bOk);
        EXPECT_FALSE(Error.IsEmpty());
        EXPECT_EQ(Describe(*Thing), Original);
        // The message after << is evaluated on failure alone, when the list has an element, so
        // front() is not called on an empty list.
        EXPECT_TRUE(GEvents.empty()) << GEvents.front();
        EXPECT_FALSE(Editor->Trans->CanUndo());
        GEvents.clear();
    }

    FString Error;
    // The call that takes a property and an index refuses in the same way, and a null object or a
    // null property gives false as well.
    EXPECT_FALSE(appEditProperty(Thing, Prop(TEXT("Fixed")), 3, TEXT("1"), &Hook, Error));
    EXPECT_FALSE(appEditProperty(nullptr, Prop(TEXT("Count")), 0, TEXT("1"), &Hook, Error));
    EXPECT_FALSE(appEditProperty(Thing, nullptr, 0, TEXT("1"), &Hook, Error));
    EXPECT_EQ(Describe(*Thing), Original);
    EXPECT_TRUE(GEvents.empty());
}

// Every case starts from the defaults: it edits, undoes, redoes and undoes again, comparing the
// whole object after the first three steps.
TEST_F(PropertyEditTest, RowsEditOneElementOrMemberAndUndoRedoRestoreThem)
{
    FProperty* Items = Prop(TEXT("Items"));
    FProperty* Points = Prop(TEXT("Points"));
    FProperty* X = FPropEditPoint::StaticStruct()->FindProperty(FString(TEXT("X")));
    FProperty* Name = FPropEditPoint::StaticStruct()->FindProperty(FString(TEXT("Name")));
    struct FCase
    {
        const char* What;
        FPropertyNode Row;
        const TCHAR* Text;
        const char* After;
    };
    // Strings are given quoted and escaped: the text "扉 \"A\"" is stored as 扉 "A". The whole-array
    // case replaces three elements by two, so its undo has to restore the length as well as the
    // values.
    const FCase Cases[] = {
        {"int", Node({{Prop(TEXT("Count")), 0}}), TEXT("-5"),
         "1 2 -5 0.25 門 0 {3 p} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"float", Node({{Prop(TEXT("Ratio")), 0}}), TEXT("1.5"),
         "1 2 10 1.5 門 0 {3 p} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"string", Node({{Prop(TEXT("Label")), 0}}), TEXT("\"扉 \\\"A\\\"\""),
         "1 2 10 0.25 扉 \"A\" 0 {3 p} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"bit field", Node({{Prop(TEXT("bOn")), 0}}), TEXT("True"),
         "1 2 10 0.25 門 1 {3 p} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"base class property",
         Node({{UPropEditThing::StaticClass()->FindProperty(FString(TEXT("Alpha"))), 0}}), TEXT("20"),
         "1 20 10 0.25 門 0 {3 p} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"fixed element", Node({{Prop(TEXT("Fixed")), 1}}), TEXT("80"),
         "1 2 10 0.25 門 0 {3 p} [1,2,3,] [5:q,] 7,80,9 4 6"},
        {"struct member", Node({{Prop(TEXT("Offset")), 0}, {Name, 0}}), TEXT("\"r\""),
         "1 2 10 0.25 門 0 {3 r} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"whole struct", Node({{Prop(TEXT("Offset")), 0}}), TEXT("(X=9,Name=\"s\")"),
         "1 2 10 0.25 門 0 {9 s} [1,2,3,] [5:q,] 7,8,9 4 6"},
        {"array element", Node({{Items, 0}, {Items->Inner.get(), 2}}), TEXT("30"),
         "1 2 10 0.25 門 0 {3 p} [1,2,30,] [5:q,] 7,8,9 4 6"},
        {"whole array", Node({{Items, 0}}), TEXT("(4,5)"), "1 2 10 0.25 門 0 {3 p} [4,5,] [5:q,] 7,8,9 4 6"},
        {"member of an array element", Node({{Points, 0}, {Points->Inner.get(), 0}, {X, 0}}), TEXT("50"),
         "1 2 10 0.25 門 0 {3 p} [1,2,3,] [50:q,] 7,8,9 4 6"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FString Error;
        ASSERT_TRUE(appEditPropertyNode(Thing, C.Row, FString(C.Text), &Hook, Error)) << Error.ToUtf8();
        EXPECT_EQ(Describe(*Thing), C.After);
        ASSERT_TRUE(Editor->Undo());
        EXPECT_EQ(Describe(*Thing), Original);
        ASSERT_TRUE(Editor->Redo());
        EXPECT_EQ(Describe(*Thing), C.After);
        // Brings the object back to its defaults; the After text of the next case is written on
        // that assumption.
        ASSERT_TRUE(Editor->Undo());
    }
}

// An object of an edit-inline class made inside the edited one is edited in
// place: its editable properties are rows under its row; an edit records
// and tells both objects and undoes as one. One outside the edited object,
// one of another class, and a way back to an object already passed are
// rows without rows under them.
TEST_F(PropertyEditTest, ObjectsMadeInsideAreEditedInPlace)
{
    auto* Holder = ConstructObject<UPropEditHolder>(nullptr, FName(TEXT("Holder")), RF_Transactional);
    // The first argument is the outer object, and it decides what counts as made inside: Inside
    // lies in Holder, and Deeper lies in Inside and through it in Holder. Outside gets null and so
    // lies in neither.
    auto* Inside = ConstructObject<UPropEditInlineKind>(Holder, FName(TEXT("Inside")), RF_Transactional);
    auto* Deeper = ConstructObject<UPropEditInline>(Inside, FName(TEXT("Deeper")), RF_Transactional);
    auto* Outside = ConstructObject<UPropEditInline>(nullptr, FName(TEXT("Outside")), RF_Transactional);
    Holder->Inside = Inside;
    Holder->Outside = Outside;
    Holder->Plain = ConstructObject<UPropEditOther>(Holder);
    Inside->Next = Deeper;
    Deeper->Next = Inside; // back to an object the path passed

    auto Row = [](UClass* Class, const TCHAR* Name) {
        return FPropertyNode::FStep{Class->FindProperty(FString(Name)), 0};
    };
    // Rows are resolved from Holder even when they show a property of Inside or Deeper, because
    // the path starts at the outermost object.
    auto Paths = [Holder](const FPropertyNode& N)
    {
        std::vector<std::string> Out;
        for (const FPropertyNode& Child : appGetChildNodes(Holder, N))
            Out.push_back(Child.GetDisplayPath().ToUtf8());
        return Out;
    };
    FPropertyNode InsideRow;
    InsideRow.Path = {Row(UPropEditHolder::StaticClass(), TEXT("Inside"))};
    EXPECT_EQ(Paths(InsideRow), (std::vector<std::string>{"Inside.Level", "Inside.Next"}));
    FPropertyNode NextRow = InsideRow;
    NextRow.Path.push_back(Row(UPropEditInline::StaticClass(), TEXT("Next")));
    EXPECT_EQ(Paths(NextRow), (std::vector<std::string>{"Inside.Next.Level", "Inside.Next.Next"}));
    // This row is Inside.Next.Next, whose value is Inside again. If it had children, the rows
    // could be opened without end.
    FPropertyNode BackRow = NextRow;
    BackRow.Path.push_back(Row(UPropEditInline::StaticClass(), TEXT("Next")));
    EXPECT_TRUE(Paths(BackRow).empty()) << "no rows under the way back";
    for (const TCHAR* Name : {TEXT("Outside"), TEXT("Plain")})
    {
        FPropertyNode Other;
        Other.Path = {Row(UPropEditHolder::StaticClass(), Name)};
        EXPECT_TRUE(Paths(Other).empty()) << FString(Name).ToUtf8();
    }

    FPropertyNode Level = NextRow;
    Level.Path.push_back(Row(UPropEditInline::StaticClass(), TEXT("Level")));
    EXPECT_EQ(appGetPropertyText(Holder, Level).ToUtf8(), "1");
    GEvents.clear();
    FString Error;
    ASSERT_TRUE(appEditPropertyNode(Holder, Level, TEXT("7"), nullptr, Error)) << Error.ToUtf8();
    EXPECT_EQ(Deeper->Level, 7);
    EXPECT_EQ(Inside->Level, 1);
    // Modify runs from the outermost object inwards and the change calls run back outwards. The
    // inner objects are told null, while the holder is told Inside, the first step of the path. No
    // pre or post events appear because the edit was given no hook.
    EXPECT_EQ(GEvents, (TArray<std::string>{"modify holder", "modify Inside", "modify Deeper", "change Deeper null",
                                            "change Inside null", "change holder Inside", "callback Holder"}));
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(Deeper->Level, 1);
    ASSERT_TRUE(Editor->Redo());
    EXPECT_EQ(Deeper->Level, 7);

    // A row whose inner object went refuses the edit.
    Inside->Next = nullptr;
    // The path stops at the null Next, so there is nothing to write to. Deeper itself still
    // exists, which lets the next line check that it kept 7.
    EXPECT_FALSE(appEditPropertyNode(Holder, Level, TEXT("8"), nullptr, Error));
    EXPECT_EQ(Deeper->Level, 7);
    // The casts give the braced list a single element type; Holder and Outside have different
    // pointer types, from which none could be deduced.
    for (UObject* O : {static_cast<UObject*>(Holder), static_cast<UObject*>(Outside)})
        UObject::StaticDestroyObject(O);
}

TEST_F(PropertyEditTest, EditWithoutEditorOrOfUntrackedObjectStillApplies)
{
    // An object the editor did not make is not recorded: the edit applies, nothing to undo.
    UPropEditThing* Loose = ConstructObject<UPropEditThing>();
    FString Error;
    ASSERT_TRUE(appEditProperty(Loose, Prop(TEXT("Count")), 0, TEXT("3"), nullptr, Error));
    EXPECT_EQ(Loose->Count, 3);
    EXPECT_FALSE(Editor->Trans->CanUndo());

    // Without an editor there is no transaction either.
    Editor->PreExit();
    ASSERT_EQ(GEditor, nullptr);
    ASSERT_TRUE(appEditProperty(Thing, Prop(TEXT("Fixed")), 2, TEXT("90"), nullptr, Error));
    EXPECT_EQ(Thing->Fixed[2], 90);
    Editor->Init();
    UObject::StaticDestroyObject(Loose);
}

// Needs no fixture: listing rows and reading their texts takes initialised classes and an object,
// but no editor.
TEST(PropertyRowsTest, CategoriesChildrenLabelsAndTexts)
{
    UObject::StaticInitClasses();
    UPropEditThing* Thing = ConstructObject<UPropEditThing>();
    auto Names = [](const FPropertyCategory& C)
    {
        std::string S;
        for (const FPropertyNode& N : C.Rows)
            S += N.GetLabel().ToUtf8() + " ";
        return S;
    };
    // With false the rows keep their registration order, with true they are sorted by name. In
    // both, the base class's category comes before the derived one's.
    const TArray<FPropertyCategory> Plain = appGetPropertyCategories(Thing, false);
    ASSERT_EQ(Plain.size(), 2u);
    EXPECT_EQ(Plain[0].Name.ToUtf8(), "PropEditBase");
    EXPECT_EQ(Names(Plain[0]), "Zeta Alpha ");
    EXPECT_EQ(Plain[1].Name.ToUtf8(), "PropEditThing");
    EXPECT_EQ(Names(Plain[1]), "Count Ratio Label bOn Offset Items Points Fixed Locked Constant ");
    const TArray<FPropertyCategory> Sorted = appGetPropertyCategories(Thing, true);
    EXPECT_EQ(Names(Sorted[0]), "Alpha Zeta ");
    // The order ignores case: bOn stands before Constant, whereas a comparison by character code
    // would put the lower-case b after all the capitals.
    EXPECT_EQ(Names(Sorted[1]), "bOn Constant Count Fixed Items Label Locked Offset Points Ratio ");
    EXPECT_TRUE(appGetPropertyCategories(nullptr, false).empty());

    struct FRowCase
    {
        const char* Row;
        bool bChildren;
        bool bEditable;
        const char* Text;
        const char* ChildPaths; // display paths of its children, then their texts
    };
    // Being editable and having children are separate questions. Fixed cannot be edited as a whole
    // though its elements can, Items can be edited both ways, and Locked can be read but not
    // edited.
    const FRowCase Cases[] = {
        {"Count", false, true, "10", ""},
        {"Locked", false, false, "4", ""},
        {"Fixed", true, false, "(7,8,9)", "Fixed[0]=7 Fixed[1]=8 Fixed[2]=9 "},
        {"Items", true, true, "(1,2,3)", "Items[0]=1 Items[1]=2 Items[2]=3 "},
        {"Offset", true, true, "(X=3,Name=\"p\")", "Offset.X=3 Offset.Name=\"p\" "},
        {"Points", true, true, "((X=5,Name=\"q\"))", "Points[0]=(X=5,Name=\"q\") "},
    };
    for (const FRowCase& C : Cases)
    {
        SCOPED_TRACE(C.Row);
        // Points into Plain, which is not changed afterwards, so the pointer stays valid for the
        // rest of the loop body.
        const FPropertyNode* Row = nullptr;
        for (const FPropertyNode& N : Plain[1].Rows)
            if (N.GetLabel().ToUtf8() == C.Row)
                Row = &N;
        ASSERT_NE(Row, nullptr);
        EXPECT_EQ(Row->HasChildren(), C.bChildren);
        EXPECT_EQ(appIsPropertyNodeEditable(*Row), C.bEditable);
        EXPECT_EQ(appGetPropertyText(Thing, *Row).ToUtf8(), C.Text);
        std::string Children;
        for (const FPropertyNode& Child : appGetChildNodes(Thing, *Row))
        {
            Children +=
                Child.GetDisplayPath().ToUtf8() + "=" + appGetPropertyText(Thing, Child).ToUtf8() + " ";
            EXPECT_TRUE(appIsPropertyNodeEditable(Child) || std::string(C.Row) == "Locked");
        }
        EXPECT_EQ(Children, C.ChildPaths);
    }

    // Rows of an array element past its end (the array shrank) read nothing.
    FProperty* Items = Prop(TEXT("Items"));
    // A row keeps its path and not the address of the value. It is built while Items has three
    // elements; after the cut to two, the same row finds no element 2 and gives a null pointer and
    // an empty text.
    const FPropertyNode Third = Node({{Items, 0}, {Items->Inner.get(), 2}});
    EXPECT_EQ(Third.GetLabel().ToUtf8(), "[2]");
    Thing->Items.resize(2);
    EXPECT_EQ(Third.GetValuePtr(Thing), nullptr);
    EXPECT_TRUE(appGetPropertyText(Thing, Third).IsEmpty());
    UObject::StaticDestroyObject(Thing);
}
} // namespace

IMPLEMENT_STRUCT(FPropEditPoint)
IMPLEMENT_CLASS(UPropEditBase)
IMPLEMENT_CLASS(UPropEditThing)
IMPLEMENT_CLASS(UPropEditOther)
IMPLEMENT_CLASS(UPropEditInline)
IMPLEMENT_CLASS(UPropEditInlineKind)
IMPLEMENT_CLASS(UPropEditHolder)
