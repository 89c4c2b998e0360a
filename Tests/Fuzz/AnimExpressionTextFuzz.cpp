// ".expr" files from bytes, imported into an expression asset as the
// editor's import does, and the same bytes compiled as one expression. A
// refused file names its fault and leaves the asset as it was; an imported
// one refers only to records and names it holds, with operands before their
// users, and evaluates. Seeds: the sample file (Content/Editor/Samples) and
// files of every section, function and line end.
#include "Development/Src/QuorEditor/AnimExpression/ExprCompiler.h"
#include "Development/Src/QuorEditor/AnimExpression/ExprFileReader.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>

namespace
{
// Whether the records from First on refer only to records before their
// own and to names in Names.
bool _RecordsSound(const TArray<FAnimExprNode>& Nodes, size_t NameCount, size_t First = 0)
{
    for (size_t I = First; I < Nodes.size(); ++I)
    {
        const FAnimExprNode& N = Nodes[I];
        // Operands must lie strictly before their user, which rules out cycles: record 3 may refer
        // to 0, 1 or 2. An index of -1 means no operand and passes only where that is optional.
        // The sign is tested before the cast to size_t.
        const auto Record = [&](int32 Index, bool bOptional)
        { return (bOptional && Index == -1) || (Index >= 0 && size_t(Index) < I); };
        const auto Name = [&](int32 Index) { return Index >= 0 && size_t(Index) < NameCount; };
        // Stays false for an op that matches no branch, so unknown ops are refused. AtFrame checks
        // the range of its right operand before using it as an index, then requires it to be one
        // of the named channel ops. Sqrt takes one operand although it lies between Pow and Max.
        bool bSound = false;
        if (N.Op == EXPR_Constant)
            bSound = N.Left == -1 && N.Right == -1;
        else if (N.Op == EXPR_FrameCurrent)
            bSound = N.Left == -1 && N.Right == -1 && N.Constant == 0.0f;
        else if (N.Op >= EXPR_TranslationX && N.Op <= EXPR_LastOp)
            bSound = Name(N.Left) && N.Right == -1;
        else if (N.Op == EXPR_CtrDist)
            bSound = Name(N.Left) && Name(N.Right);
        else if (N.Op == EXPR_ListCell)
            bSound = Record(N.Left, false) && Record(N.Right, true);
        else if ((N.Op >= EXPR_Sin && N.Op <= EXPR_Abs) || N.Op == EXPR_Sqrt || N.Op == EXPR_Average ||
                 N.Op == EXPR_Choice)
            bSound = Record(N.Left, false) && N.Right == -1;
        else if (N.Op == EXPR_AtFrame)
            bSound = Record(N.Left, false) && Record(N.Right, false) &&
                     Nodes[size_t(N.Right)].Op >= EXPR_TranslationX &&
                     Nodes[size_t(N.Right)].Op <= EXPR_LastOp;
        else if ((N.Op >= EXPR_Pow && N.Op <= EXPR_Max && N.Op != EXPR_Sqrt) ||
                 (N.Op >= EXPR_FMod && N.Op <= EXPR_Or))
            bSound = Record(N.Left, false) && Record(N.Right, false);
        // Ops other than Constant must leave the number at 0; a NaN there is refused too, as it
        // compares unequal to 0.
        if (!bSound || (N.Op != EXPR_Constant && N.Constant != 0.0f))
            return false;
    }
    return true;
}

// Gives the asset a small known content whose markers, 3 and 4, show whether a failed import wrote
// to it. One asset serves all inputs, so the last three lists are emptied of what an earlier
// import left.
void _Fill(UAnimExpressionAsset* Asset)
{
    Asset->UnitScale = 3.0f;
    Asset->BoneNames = {FString(TEXT("old"))};
    FAnimExprNode Node;
    Node.Op = EXPR_Constant;
    Node.Constant = 4.0f;
    Asset->ExprNodes = {Node};
    FAnimExpression Expression;
    Expression.Channel = 5;
    Expression.RootNode = 0;
    Asset->Expressions = {Expression};
    Asset->RestRotations.clear();
    Asset->RestMatrices.clear();
    Asset->RotationModes.clear();
}

// Compares the marker numbers and the length of every list that _Fill sets.
bool _IsFilled(const UAnimExpressionAsset* Asset)
{
    return Asset->UnitScale == 3.0f && Asset->BoneNames.size() == 1 && Asset->ExprNodes.size() == 1 &&
           Asset->ExprNodes[0].Constant == 4.0f && Asset->Expressions.size() == 1 &&
           Asset->RestRotations.empty() && Asset->RestMatrices.empty() && Asset->RotationModes.empty();
}

bool _Finite(const float* Values, size_t Count)
{
    for (size_t I = 0; I < Count; ++I)
        if (!std::isfinite(Values[I]))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Runs once, left to right: the classes are set up before the object is constructed.
    static UAnimExpressionAsset* const Asset =
        (Fuzz_QuietLog(), UAnimExpressionAsset::StaticClass(), UObject::StaticInitClasses(),
         ConstructObject<UAnimExpressionAsset>(GetTransientPackage()));
    // Inputs over 65536 bytes are skipped; one of exactly that size still runs.
    if (Size > (1u << 16))
        return 0;

    _Fill(Asset);
    FExprFileReader Reader;
    if (!Reader.Import(std::make_unique<FMemoryReader>(Data, int64(Size)), FString(TEXT("fuzz.expr")), Asset))
    {
        FUZZ_CHECK(!Reader.GetError().IsEmpty(), "a refused file names no fault");
        FUZZ_CHECK(_IsFilled(Asset), "a refused file changed the asset");
    }
    else
    {
        FUZZ_CHECK(Reader.GetError().IsEmpty(), "an imported file reports a fault");
        FUZZ_CHECK(std::isfinite(Asset->UnitScale), "the export scale is not finite");
        // Has to pass before the evaluation below, which follows these references.
        FUZZ_CHECK(_RecordsSound(Asset->ExprNodes, Asset->BoneNames.size()),
                   "a record refers outside the asset");
        for (const FAnimExpression& E : Asset->Expressions)
            FUZZ_CHECK(E.Channel >= 1 && E.Channel <= 9 && E.BoneSlot >= 0 &&
                           size_t(E.BoneSlot) < Asset->BoneNames.size() && E.RootNode >= 0 &&
                           size_t(E.RootNode) < Asset->ExprNodes.size(),
                       "an expression refers outside the asset");
        // A negative slot becomes a huge number in the cast to size_t, so the one comparison
        // catches both ends of the range.
        for (const FAnimExprRestRotation& R : Asset->RestRotations)
            FUZZ_CHECK(size_t(R.BoneSlot) < Asset->BoneNames.size() && std::isfinite(R.Rotation.X) &&
                           std::isfinite(R.Rotation.Y) && std::isfinite(R.Rotation.Z),
                       "a base rotation is out of place");
        for (const FAnimExprRestMatrix& M : Asset->RestMatrices)
            FUZZ_CHECK(size_t(M.BoneSlot) < Asset->BoneNames.size() && _Finite(M.Matrix, 16),
                       "a to-local matrix is out of place");
        for (const FAnimExprRotationMode& R : Asset->RotationModes)
            FUZZ_CHECK(size_t(R.BoneSlot) < Asset->BoneNames.size(), "a rotation order is out of place");
        // Evaluated only once every reference has been checked. The result is dropped, because
        // just getting through the call matters here.
        for (const FAnimExpression& E : Asset->Expressions)
            (void)Asset->Evaluate(E.RootNode);
    }

    // The whole input as one expression.
    TArray<FAnimExprNode> Nodes;
    TArray<FString> Names;
    FString Why;
    // The view carries its length, so the bytes need no terminator and may contain zeros.
    const int32 Root =
        CompileExpression(Nodes, Names, std::string_view(reinterpret_cast<const char*>(Data), Size), &Why);
    // Since operands come before their users, the root must be the last record: index 2 of three.
    // With no records size() - 1 wraps to the largest size_t, so a root of 0 fails as well.
    if (Root < 0)
        FUZZ_CHECK(!Why.IsEmpty(), "a failed compilation names no cause");
    else
        FUZZ_CHECK(size_t(Root) == Nodes.size() - 1 && _RecordsSound(Nodes, Names.size()),
                   "a compiled expression's records are not sound");
    return 0;
}
