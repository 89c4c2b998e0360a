// The engine's ready-made sequence objects: level-loaded and touch events,
// the toggle and log actions, and the variables' value texts.
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Sequence.h"

#include <algorithm>

// Events choose which output fires by handing link indices to CheckActivate, and actions do their
// work in Activated after calling the base version. The link lists built in the constructors are
// therefore a contract: their order and descriptions must match the indices and names used further
// down. The touch event also keeps a list of the actors it has accepted, which ties each leave to
// an earlier touch. The variables turn their values into text, which the log action joins into one
// line.
IMPLEMENT_CLASS(USeqEvent_LevelLoaded)
IMPLEMENT_CLASS(USeqEvent_Touch)
IMPLEMENT_CLASS(USeqAct_Toggle)
IMPLEMENT_CLASS(USeqAct_Log)
IMPLEMENT_CLASS(USeqAct_ConsoleCommand)

// ---- Events ----

USeqEvent_LevelLoaded::USeqEvent_LevelLoaded()
{
    OutputLinks.clear();
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Loaded and Visible"))});
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Beginning of Level"))});
    MaxTriggerCount = 0;
}

USeqEvent_Touch::USeqEvent_Touch()
{
    OutputLinks.clear();
    // CheckTouchActivate fires index 0 and CheckUnTouchActivate index 1, so these two links must
    // keep this order.
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Touched"))});
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("UnTouched"))});
}

void USeqEvent_Touch::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqEvent_Touch, TouchedList, CPF_Transient);
}

bool USeqEvent_Touch::IsValidTouchClass(const AActor* Actor) const
{
    if (!Actor)
        return false;
    // With no class filter any non-null actor qualifies. Otherwise one matching class is enough,
    // and null entries match nothing.
    if (ClassProximityTypes.empty())
        return true;
    return std::any_of(ClassProximityTypes.begin(), ClassProximityTypes.end(),
                       [Actor](UClass* C) { return C && Actor->IsA(C); });
}

bool USeqEvent_Touch::CheckTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest)
{
    if (!IsValidTouchClass(InInstigator))
        return false;
    const TArray<int32> Touched{0};
    if (!CheckActivate(InOriginator, InInstigator, bTest, &Touched))
        return false;
    // Recorded only once CheckActivate has accepted the touch, so a refused touch gets no
    // UnTouched later. The search keeps an actor in the list once however often it touches, so the
    // single erase on leaving is enough.
    if (!bTest && std::find(TouchedList.begin(), TouchedList.end(), InInstigator) == TouchedList.end())
        TouchedList.push_back(InInstigator);
    return true;
}

bool USeqEvent_Touch::CheckUnTouchActivate(AActor* InOriginator, AActor* InInstigator, bool bTest)
{
    auto It = std::find(TouchedList.begin(), TouchedList.end(), InInstigator);
    if (!InInstigator || It == TouchedList.end())
        return false;
    // A test answers from the list alone and changes nothing.
    if (bTest)
        return true;
    // Erased before activation, so the touch ends even if CheckActivate refuses, and the iterator
    // is not used after that call.
    TouchedList.erase(It);
    // Leaving is the end of a touch already counted: it takes no trigger of its own.
    const int32 SavedCount = TriggerCount;
    const int32 SavedMax = MaxTriggerCount;
    // The limit is 0 for this one call, then limit and count are both put back: a count of 1
    // before the call is 1 after it, whatever CheckActivate adds.
    MaxTriggerCount = 0;
    const TArray<int32> UnTouched{1};
    const bool bFired = CheckActivate(InOriginator, InInstigator, false, &UnTouched);
    MaxTriggerCount = SavedMax;
    TriggerCount = SavedCount;
    return bFired;
}

// ---- Actions ----

USeqAct_Toggle::USeqAct_Toggle()
{
    InputLinks.clear();
    // GetToggle casts the active input index straight to EToggle, so the order of these links must
    // follow the enum.
    InputLinks.push_back(FSeqOpInputLink{FString(TEXT("Turn On"))});
    InputLinks.push_back(FSeqOpInputLink{FString(TEXT("Turn Off"))});
    InputLinks.push_back(FSeqOpInputLink{FString(TEXT("Toggle"))});
    // Activated finds its variables by these descriptions, so a rename here must be made there
    // too.
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Bool")), true});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Event"))});
}

USeqAct_Toggle::EToggle USeqAct_Toggle::GetToggle() const
{
    // An index outside the three modes counts as Toggle_On.
    return ActiveInputIdx >= Toggle_On && ActiveInputIdx <= Toggle_Flip ? EToggle(ActiveInputIdx) : Toggle_On;
}

void USeqAct_Toggle::Activated()
{
    USequenceAction::Activated();
    const EToggle How = GetToggle();
    // Each value is flipped on its own: under Toggle_Flip a true and a false swap, they do not
    // become equal.
    auto Apply = [How](bool& Value) { Value = How == Toggle_On ? true : How == Toggle_Off ? false : !Value; };
    TArray<bool*> Bools;
    GetBoolVars(Bools, TEXT("Bool"));
    for (bool* B : Bools)
        Apply(*B);
    TArray<UObject**> Events;
    GetObjectVars(Events, TEXT("Event"));
    for (UObject** Ref : Events)
        if (USequenceEvent* Event = Cast<USequenceEvent>(*Ref))
            Apply(Event->bEnabled);
    for (UObject* Target : Targets)
    {
        // Events are switched through bEnabled right here; any other target gets the mode itself
        // and ApplyToggle decides what it means.
        if (USequenceEvent* Event = Cast<USequenceEvent>(Target))
            Apply(Event->bEnabled);
        else
            ApplyToggle(Target, How);
    }
}

USeqAct_Log::USeqAct_Log()
{
    VariableLinks.clear();
    // BuildLogText walks the links in this order, so it is also the order of the values in the
    // logged line.
    for (const TCHAR* Desc : {TEXT("String"), TEXT("Float"), TEXT("Bool"), TEXT("Object"), TEXT("Int")})
        VariableLinks.push_back(FSeqVarLink{{}, FString(Desc)});
}

void USeqAct_Log::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_Log, bOutputToScreen, CPF_Edit);
    VDK_PROPERTY(USeqAct_Log, bIncludeObjComment, CPF_Edit);
}

FString USeqAct_Log::BuildLogText() const
{
    FString Text;
    auto Append = [&Text](const FString& Part)
    {
        // A space goes in only when some text is already there, so the line never starts with a
        // separator. Comment "Door", a float of 1.5 and an int of 3 give "Door 1.50 3".
        if (!Text.IsEmpty())
            Text += TEXT(" ");
        Text += Part;
    };
    if (bIncludeObjComment && !ObjComment.IsEmpty())
        Append(ObjComment);
    for (const FSeqVarLink& Link : VariableLinks)
        for (USequenceVariable* Var : Link.LinkedVariables)
            if (Var)
                Append(Var->GetValueStr());
    return Text;
}

void USeqAct_Log::Activated()
{
    USequenceAction::Activated();
    // The text goes in as an argument, not as the format, so a percent sign in a comment or string
    // value is printed as it is.
    GLog->Logf(NAME_Log, TEXT("Kismet: %s"), *BuildLogText());
}

void USeqAct_ConsoleCommand::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USeqAct_ConsoleCommand, Command, CPF_Edit);
}

void USeqAct_ConsoleCommand::Activated()
{
    USequenceAction::Activated();
    if (Command.IsEmpty())
        return;
    GLog->Logf(NAME_Log, TEXT("Kismet: console command %s"), *Command);
    if (GEngine)
        GEngine->Exec(*Command);
}

// ---- Variables ----

FString USeqVar_Object::GetValueStr()
{
    return ObjValue ? ObjValue->GetName() : FString(TEXT("None"));
}

FString USeqVar_Int::GetValueStr()
{
    return FString::Printf(TEXT("%d"), *GetIntRef());
}

FString USeqVar_Float::GetValueStr()
{
    return FString::Printf(TEXT("%.2f"), double(*GetFloatRef()));
}

FString USeqVar_Bool::GetValueStr()
{
    return FString(*GetBoolRef() ? TEXT("True") : TEXT("False"));
}

int32* USeqVar_RandomInt::GetIntRef()
{
    const int32 Lo = std::min(Min, Max);
    const int32 Hi = std::max(Min, Max);
    // Unsigned arithmetic keeps a wide range from overflowing. Min 5 and Max 2 are first swapped
    // to Lo 2 and Hi 5, giving a span of 4 and results from 2 to 5.
    const uint32 Span = uint32(Hi) - uint32(Lo) + 1u; // 0 for the whole int range
    // Every call draws again and overwrites IntValue, so two reads in a row may differ. A span of
    // 0 must skip the modulo, which would divide by zero.
    IntValue = Span ? int32(uint32(Lo) + uint32(appRand()) % Span) : appRand();
    return &IntValue;
}
