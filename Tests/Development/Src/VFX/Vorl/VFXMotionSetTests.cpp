/*
 * Checks how a component's animation nodes are renamed when its motion set number changes, for
 * example from names ending in 01 to names ending in 02. Build makes a component with a known tree
 * and a known first animation set; a test then calls SwitchMotionSetNumber and reads the nodes
 * back. The switch is expected to be all or nothing: one missing sequence leaves the nodes as they
 * were.
 */
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Support/TestSupport.h"
#include "VorlTestKit.h"

namespace
{
// A component whose tree holds three sequence nodes: two of set 01 and one
// of set 03; its first animation set has the sequences named.
class VFXMotionSetTest : public FVorlTest
{
protected:
    // The 01 and 03 sequences are added in any case, so the argument holds just the extra ones. It
    // decides whether a switch finds its targets.
    void Build(std::initializer_list<const char16_t*> FirstSetSequences)
    {
        Component = Keep(ConstructObject<USkeletalMeshComponent>());
        auto* Set = ConstructObject<UAnimSet>(Component);
        for (const char16_t* Name : {u"CA01_IDLE_01", u"CA01_WALK_01", u"CA01_RUNS_03"})
            AddSequence(Set, Name);
        for (const char16_t* Name : FirstSetSequences)
            AddSequence(Set, Name);
        Component->AnimSets.push_back(Set);
        auto* Tree = ConstructObject<UAnimTree>(Component);
        for (const char16_t* Name : {u"CA01_IDLE_01", u"CA01_WALK_01", u"CA01_RUNS_03"})
        {
            auto* Node = ConstructObject<UAnimNodeSequence>(Tree);
            Node->AnimSeqName = FName(Name);
            Tree->AddChild(FName(Name), Node);
            Nodes.push_back(Node);
        }
        Component->Animations = Tree;
        // Comes last: the set must be in AnimSets and the tree complete before the nodes can be
        // tied to their sequences.
        Component->InitAnimTree();
    }
    static void AddSequence(UAnimSet* Set, const char16_t* Name)
    {
        auto* Seq = ConstructObject<UAnimSequence>(Set);
        Seq->SequenceName = FName(Name);
        Seq->SequenceLength = 1.0f;
        Set->Sequences.push_back(Seq);
    }
    std::string NameOf(size_t I) const { return Nodes[I]->AnimSeqName.ToString().ToUtf8(); }

    USkeletalMeshComponent* Component = nullptr;
    TArray<UAnimNodeSequence*> Nodes;
};

TEST_F(VFXMotionSetTest, ASwitchRenamesTheWholeSetAndKeepsTheTreeInitialised)
{
    Build({u"CA01_IDLE_02", u"CA01_WALK_02"});
    SwitchMotionSetNumber(Component, 1, 2);
    EXPECT_EQ(NameOf(0), "CA01_IDLE_02");
    EXPECT_EQ(NameOf(1), "CA01_WALK_02");
    EXPECT_EQ(NameOf(2), "CA01_RUNS_03"); // another set
    ASSERT_NE(Nodes[0]->AnimSeq, nullptr);
    EXPECT_EQ(Nodes[0]->AnimSeq->SequenceName, FName(u"CA01_IDLE_02"));
    // The tree and its three sequence nodes make 4.
    EXPECT_EQ(Component->AnimTickArray.size(), 4u);
}

TEST_F(VFXMotionSetTest, ASwitchWithAMissingSequenceChangesNothingAndSaysSoOnce)
{
    Build({u"CA01_IDLE_02"}); // no CA01_WALK_02
    FLogCapture Warnings;
    // Three failing calls against one expected line: the warning for a missing sequence is not
    // repeated.
    for (int32 Try = 0; Try < 3; ++Try)
        SwitchMotionSetNumber(Component, 1, 2);
    EXPECT_EQ(NameOf(0), "CA01_IDLE_01") << "the first node is not renamed before the missing one";
    EXPECT_EQ(NameOf(1), "CA01_WALK_01");
    ASSERT_NE(Nodes[0]->AnimSeq, nullptr);
    EXPECT_EQ(Nodes[0]->AnimSeq->SequenceName, FName(u"CA01_IDLE_01"));
    EXPECT_EQ(Component->AnimTickArray.size(), 4u); // still initialised
    EXPECT_EQ(Warnings.Lines.size(), 1u) << Warnings.All();
    EXPECT_TRUE(Warnings.Contains("CA01_WALK_02"));
}

TEST_F(VFXMotionSetTest, NamesWhoseNinthCharacterIsZeroNeedNoSequence)
{
    // "CA01_IDL0_01" switched to 05: the ninth character is '0', so no lookup.
    Component = Keep(ConstructObject<USkeletalMeshComponent>());
    // The set stays empty, so a lookup of CA01_IDL0_05 would find nothing and, as in the test
    // above, block the rename.
    Component->AnimSets.push_back(ConstructObject<UAnimSet>(Component));
    auto* Tree = ConstructObject<UAnimTree>(Component);
    auto* Node = ConstructObject<UAnimNodeSequence>(Tree);
    Node->AnimSeqName = FName(u"CA01_IDL0_01");
    Tree->AddChild(FName(u"Only"), Node);
    Component->Animations = Tree;
    Component->InitAnimTree();
    SwitchMotionSetNumber(Component, 1, 5);
    EXPECT_EQ(Node->AnimSeqName, FName(u"CA01_IDL0_05"));
}
} // namespace
