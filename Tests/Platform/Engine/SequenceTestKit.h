// A world with two actors and a root sequence "Main", with helpers that
// add ops and variables to it and link them.
#pragma once

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <string>

class FSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        RegisterTestClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // Nothing else here owns World and Seq, so both are rooted; TearDown has to unroot them
        // before its collection can take them.
        World->AddToRoot();
        Seq = ConstructObject<USequence>(nullptr, FName(TEXT("Main")));
        Seq->AddToRoot();
        Npc = World->SpawnActor<AActor>(FName(TEXT("Npc")));
        Player = World->SpawnActor<AActor>(FName(TEXT("Player")));
    }
    // Classes of the test, before the classes are initialised.
    virtual void RegisterTestClasses() {}
    void TearDown() override
    {
        // Cleared first, so that the global does not point at a world the collection below may
        // free.
        GWorld = nullptr;
        Seq->RemoveFromRoot();
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    template <class T> T* Add(const char* Name, USequence* Into = nullptr)
    {
        USequence* Parent = Into ? Into : Seq;
        T* Obj = ConstructObject<T>(Parent, FName(FString::FromUtf8(Name)));
        Parent->SequenceObjects.push_back(Obj);
        // Runs on the root after each addition, even one into a nested sequence, so a new op can
        // be activated as soon as Add returns.
        Seq->InitializeSequence();
        return Obj;
    }
    static void Link(USequenceOp* From, int32 Out, USequenceOp* To, int32 In = 0)
    {
        // Out is not checked: the output link must exist already, so a test that needs a second
        // output appends it before linking.
        From->OutputLinks[size_t(Out)].Links.push_back(FSeqOpOutputInputLink{To, In});
    }
    USeqVar_Object* ObjectVar(UObject* Value)
    {
        USeqVar_Object* Var = Add<USeqVar_Object>(("Var" + std::to_string(++VarCount)).c_str());
        Var->ObjValue = Value;
        return Var;
    }
    static void LinkVar(USequenceOp* Op, const TCHAR* Desc, USequenceVariable* Var)
    {
        // Reuses the link described by Desc or appends one, so two calls with "Target" leave one
        // link holding two variables.
        int32 Idx = Op->FindVariableLink(Desc);
        if (Idx == INDEX_NONE)
        {
            Op->VariableLinks.push_back(FSeqVarLink{{}, FString(Desc)});
            Idx = int32(Op->VariableLinks.size()) - 1;
        }
        Op->VariableLinks[size_t(Idx)].LinkedVariables.push_back(Var);
    }
    UWorld* World = nullptr;
    USequence* Seq = nullptr;
    AActor* Npc = nullptr;
    AActor* Player = nullptr;
    int32 VarCount = 0;
};
