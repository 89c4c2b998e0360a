#include "Development/Src/QuorEditor/AnimExpression/ExprCompiler.h"

#include "Platform/Core/CodePage.h"

#include <array>
#include <cmath>

namespace
{
using T = EExprNodeType;

struct FOpcode
{
    T Type;
    uint8 Op;
};
// Note pow (10) and sqrt (11): not in the order of their node types.
constexpr std::array<FOpcode, 46> Opcodes = {{
    {T::Sin, EXPR_Sin},
    {T::Cos, EXPR_Cos},
    {T::Tan, EXPR_Tan},
    {T::ASin, EXPR_ASin},
    {T::ACos, EXPR_ACos},
    {T::ATan, EXPR_ATan},
    {T::Log, EXPR_Log},
    {T::Exp, EXPR_Exp},
    {T::Abs, EXPR_Abs},
    {T::Sqrt, EXPR_Sqrt},
    {T::Pow, EXPR_Pow},
    {T::Min, EXPR_Min},
    {T::Max, EXPR_Max},
    {T::Av, EXPR_Average},
    {T::Cond, EXPR_Choice},
    {T::AtFrame, EXPR_AtFrame},
    {T::CtrDist, EXPR_CtrDist},
    {T::FMod, EXPR_FMod},
    {T::Add, EXPR_Add},
    {T::Sub, EXPR_Sub},
    {T::Mul, EXPR_Mul},
    {T::Div, EXPR_Div},
    {T::Mod, EXPR_IMod},
    {T::Equal, EXPR_Equal},
    {T::Greater, EXPR_Greater},
    {T::GreaterEqual, EXPR_GreaterEqual},
    {T::Less, EXPR_Less},
    {T::LessEqual, EXPR_LessEqual},
    {T::And, EXPR_And},
    {T::Or, EXPR_Or},
    {T::FrameCurrent, EXPR_FrameCurrent},
    {T::FrameStart, EXPR_Constant},
    {T::FrameEnd, EXPR_Constant},
    {T::Pi, EXPR_Constant},
    {T::E, EXPR_Constant},
    {T::Number, EXPR_Constant},
    {T::TranslationX, EXPR_TranslationX},
    {T::TranslationY, EXPR_TranslationX + 1},
    {T::TranslationZ, EXPR_TranslationX + 2},
    {T::RotationX, EXPR_RotationX},
    {T::RotationY, EXPR_RotationX + 1},
    {T::RotationZ, EXPR_RotationX + 2},
    {T::ScaleX, EXPR_ScaleX},
    {T::ScaleY, EXPR_ScaleX + 1},
    {T::ScaleZ, EXPR_ScaleX + 2},
    {T::ListCell, EXPR_ListCell},
}};

// The float nearest to pi/180, and the one a step below the float nearest
// to 180/pi, as the asset's evaluation scales angles.
constexpr long double DegreesToRadians = 0.017453292f;
constexpr long double RadiansToDegrees = 57.2957763671875L;

void _Fail(FString* OutError, const TCHAR* Why)
{
    if (OutError && OutError->IsEmpty())
        *OutError = Why;
}

bool _IsNumber(const FExprTreeNode* Node)
{
    return Node && Node->Type == T::Number;
}

// The "is 0" test: an ordered comparison, so NaN is not 0.
bool _IsZero(float Value)
{
    return Value == 0.0f;
}

// The item of argument cell Index, nullptr past the last.
FExprTreeNode* _Arg(const FExprTreeNode& Node, int32 Index)
{
    FExprTreeNode* Cell = Node.Left.get();
    for (; Cell && Index > 0; --Index)
        Cell = Cell->Right.get();
    return Cell ? Cell->Left.get() : nullptr;
}

void _MakeNumber(FExprTreeNode& Node, float Value)
{
    Node.Type = T::Number;
    Node.Value = Value;
    Node.Text.clear();
    Node.IsGlobal = false;
    Node.Left.reset();
    Node.Right.reset();
}

// Node takes From's place: From (detached from Node's subtree first) moves
// in, and the rest of Node's subtree goes.
void _TakeOver(FExprTreeNode& Node, std::unique_ptr<FExprTreeNode> From)
{
    if (!From)
        return;
    std::unique_ptr<FExprTreeNode> Left = std::move(From->Left), Right = std::move(From->Right);
    Node.Type = From->Type;
    Node.Value = From->Value;
    Node.Text = std::move(From->Text);
    Node.IsGlobal = From->IsGlobal;
    Node.Left = std::move(Left);
    Node.Right = std::move(Right);
}

// The integer of a truncated value, false when it has none in 32 bits.
bool _Truncate(float Value, int32& Out)
{
    const double Wide = std::trunc(double(Value));
    if (!(Wide >= -2147483648.0 && Wide <= 2147483647.0))
        return false;
    Out = int32(Wide);
    return true;
}

bool _FoldOperands(FExprTreeNode& Node, FString* OutError)
{
    return (!Node.Left || FoldConstants(*Node.Left, OutError)) &&
           (!Node.Right || FoldConstants(*Node.Right, OutError));
}

// Folds every argument of a function; false when one fails.
bool _FoldArgs(FExprTreeNode& Node, FString* OutError)
{
    for (FExprTreeNode* Cell = Node.Left.get(); Cell; Cell = Cell->Right.get())
        if (Cell->Left && !FoldConstants(*Cell->Left, OutError))
            return false;
    return true;
}

// The value of a one-argument function of a number.
float _Unary(T Type, float Argument)
{
    const long double X = Argument;
    switch (Type)
    {
        case T::Sin:
            return float(std::sin(X * DegreesToRadians));
        case T::Cos:
            return float(std::cos(X * DegreesToRadians));
        case T::Tan:
            return float(std::tan(X * DegreesToRadians));
        case T::ASin:
            return float(std::asin(X) * RadiansToDegrees);
        case T::ACos:
            return float(std::acos(X) * RadiansToDegrees);
        case T::ATan:
            return float(std::atan(X) * RadiansToDegrees);
        case T::Log:
            return float(std::log(X));
        case T::Exp:
            return float(std::exp(X));
        case T::Abs:
            return float(std::fabs(X));
        default: // sqrt
            return float(std::sqrt(X));
    }
}

// The value of an operator on two numbers; false for "%" without a value.
bool _BinaryValue(T Type, float A, float B, float& Out, FString* OutError)
{
    switch (Type)
    {
        case T::Add:
            Out = A + B;
            return true;
        case T::Sub:
            Out = A - B;
            return true;
        case T::Mul:
            Out = A * B;
            return true;
        case T::Div:
            Out = A / B;
            return true;
        case T::Mod:
        {
            int32 IA = 0, IB = 0;
            if (!_Truncate(A, IA) || !_Truncate(B, IB))
            {
                _Fail(OutError, TEXT("an operand of \"%\" has no 32-bit integer"));
                return false;
            }
            if (IB == 0)
            {
                _Fail(OutError, TEXT("\"%\" by a divisor that truncates to 0"));
                return false;
            }
            Out = IB == -1 ? 0.0f : float(IA % IB);
            return true;
        }
        case T::Equal:
            Out = A == B ? 1.0f : 0.0f;
            return true;
        case T::Greater:
            Out = A > B ? 1.0f : 0.0f;
            return true;
        case T::GreaterEqual:
            Out = A >= B ? 1.0f : 0.0f;
            return true;
        case T::Less:
            Out = A < B ? 1.0f : 0.0f;
            return true;
        case T::LessEqual:
            Out = A <= B ? 1.0f : 0.0f;
            return true;
        case T::Pow:
            Out = float(std::pow(double(A), double(B)));
            return true;
        case T::FMod:
            Out = float(std::fmod(double(A), double(B)));
            return true;
        case T::Min:
            Out = B > A ? A : B;
            return true;
        case T::Max:
            Out = A > B ? A : B;
            return true;
        default:
            return true;
    }
}
} // namespace

int32 FindOrAddObjectName(TArray<FString>& ObjectNames, std::string_view Name)
{
    const FString Wide = appFromCP932(Name);
    for (size_t I = 0; I < ObjectNames.size(); ++I)
        if (ObjectNames[I].Compare(Wide, ESearchCase::IgnoreCase) == 0)
            return int32(I);
    ObjectNames.push_back(Wide);
    return int32(ObjectNames.size() - 1);
}

uint8 NodeOpcode(EExprNodeType Type)
{
    for (const FOpcode& Entry : Opcodes)
        if (Entry.Type == Type)
            return Entry.Op;
    return 0;
}

bool FoldConstants(FExprTreeNode& Node, FString* OutError)
{
    switch (Node.Type)
    {
        case T::Sin:
        case T::Cos:
        case T::Tan:
        case T::ASin:
        case T::ACos:
        case T::ATan:
        case T::Log:
        case T::Exp:
        case T::Abs:
        case T::Sqrt:
        {
            if (!_FoldArgs(Node, OutError))
                return false;
            if (const FExprTreeNode* A = _Arg(Node, 0); _IsNumber(A))
                _MakeNumber(Node, _Unary(Node.Type, A->Value));
            return true;
        }
        case T::Pow:
        case T::FMod:
        case T::Min:
        case T::Max:
        {
            if (!_FoldArgs(Node, OutError))
                return false;
            const FExprTreeNode *A = _Arg(Node, 0), *B = _Arg(Node, 1);
            float Value = 0.0f;
            if (_IsNumber(A) && _IsNumber(B) && _BinaryValue(Node.Type, A->Value, B->Value, Value, OutError))
                _MakeNumber(Node, Value);
            return true;
        }
        case T::Av:
        {
            if (!Node.Left)
            {
                _Fail(OutError, TEXT("av() of nothing has no value"));
                return false;
            }
            if (!_FoldArgs(Node, OutError))
                return false;
            float Sum = 0.0f;
            int32 Count = 0;
            for (const FExprTreeNode* Cell = Node.Left.get(); Cell; Cell = Cell->Right.get(), ++Count)
            {
                if (!_IsNumber(Cell->Left.get()))
                    return true;
                Sum += Cell->Left->Value;
            }
            _MakeNumber(Node, Sum / float(Count));
            return true;
        }
        case T::Cond:
        {
            if (!_FoldArgs(Node, OutError))
                return false;
            const FExprTreeNode* Condition = _Arg(Node, 0);
            FExprTreeNode* Then = Node.Left ? Node.Left->Right.get() : nullptr;
            FExprTreeNode* Else = Then ? Then->Right.get() : nullptr;
            if (_IsNumber(Condition) && Then && Else)
                _TakeOver(Node, std::move(_IsZero(Condition->Value) ? Else->Left : Then->Left));
            return true;
        }
        case T::AtFrame:
        {
            FExprTreeNode* Frame = _Arg(Node, 0);
            return !Frame || FoldConstants(*Frame, OutError);
        }
        case T::Pi:
        case T::E:
            _MakeNumber(Node, Node.Value);
            return true;
        case T::Add:
        case T::Sub:
        case T::Mul:
        case T::Div:
        case T::Mod:
        case T::Equal:
        case T::Greater:
        case T::GreaterEqual:
        case T::Less:
        case T::LessEqual:
        {
            if (!_FoldOperands(Node, OutError))
                return false;
            // A constant divisor of 0 is refused also when the dividend
            // is not constant: it never has a remainder.
            if (Node.Type == T::Mod && _IsNumber(Node.Right.get()) && std::fabs(Node.Right->Value) < 1.0f)
            {
                _Fail(OutError, TEXT("\"%\" by a divisor that truncates to 0"));
                return false;
            }
            float Value = 0.0f;
            if (_IsNumber(Node.Left.get()) && _IsNumber(Node.Right.get()))
            {
                if (!_BinaryValue(Node.Type, Node.Left->Value, Node.Right->Value, Value, OutError))
                    return false;
                _MakeNumber(Node, Value);
            }
            return true;
        }
        case T::And:
        case T::Or:
        {
            if (!_FoldOperands(Node, OutError))
                return false;
            const bool bAnd = Node.Type == T::And;
            // A known operand decides, or leaves the other in the node's place.
            const auto Decide = [&](float Known, std::unique_ptr<FExprTreeNode>& Other)
            {
                if (bAnd ? _IsZero(Known) : !_IsZero(Known))
                    _MakeNumber(Node, bAnd ? 0.0f : 1.0f);
                else
                    _TakeOver(Node, std::move(Other));
            };
            if (_IsNumber(Node.Left.get()))
                Decide(Node.Left->Value, Node.Right);
            else if (_IsNumber(Node.Right.get()))
                Decide(Node.Right->Value, Node.Left);
            return true;
        }
        default: // ctr_dist, references, frame constants, numbers
            return true;
    }
}

int32 CompileNode(TArray<FAnimExprNode>& Nodes, TArray<FString>& ObjectNames, const FExprTreeNode& Node,
                  FString* OutError)
{
    const auto Compile = [&](const FExprTreeNode* Child)
    {
        if (Child)
            return CompileNode(Nodes, ObjectNames, *Child, OutError);
        _Fail(OutError, TEXT("an operand is missing"));
        return -1;
    };
    const auto Emit = [&](float Value, int32 First, int32 Second)
    {
        FAnimExprNode Record;
        Record.Op = NodeOpcode(Node.Type);
        Record.Constant = Value;
        Record.Left = First;
        Record.Right = Second;
        Nodes.push_back(Record);
        return int32(Nodes.size() - 1);
    };

    switch (Node.Type)
    {
        case T::Log:
            // The game's evaluator runs op 7 as an arc tangent: only a log
            // that folds to a number has its value.
            _Fail(OutError, TEXT("log() of a value known only while playing: the game's expressions have no logarithm"));
            return -1;
        case T::Sin:
        case T::Cos:
        case T::Tan:
        case T::ASin:
        case T::ACos:
        case T::ATan:
        case T::Exp:
        case T::Abs:
        case T::Sqrt:
        {
            const int32 First = Compile(_Arg(Node, 0));
            return First < 0 ? -1 : Emit(0.0f, First, -1);
        }
        case T::Pow:
        case T::Min:
        case T::Max:
        case T::AtFrame:
        case T::FMod:
        {
            const FExprTreeNode* Second = _Arg(Node, 1);
            if (Node.Type == T::AtFrame && !(Second && IsChannelReference(Second->Type)))
            {
                _Fail(OutError, TEXT("at_frame needs a channel reference of translation, rotation or scale"));
                return -1;
            }
            const int32 A = Compile(_Arg(Node, 0));
            if (A < 0)
                return -1;
            const int32 B = Compile(Second);
            return B < 0 ? -1 : Emit(0.0f, A, B);
        }
        case T::Av:
        case T::Cond:
        {
            if (!Node.Left)
            {
                _Fail(OutError, TEXT("av() of nothing has no value"));
                return -1;
            }
            const int32 First = Compile(Node.Left.get());
            return First < 0 ? -1 : Emit(0.0f, First, -1);
        }
        case T::ListCell:
        {
            const int32 Item = Compile(Node.Left.get());
            if (Item < 0)
                return -1;
            const int32 Next = Node.Right ? Compile(Node.Right.get()) : -1;
            return Node.Right && Next < 0 ? -1 : Emit(0.0f, Item, Next);
        }
        case T::CtrDist:
        {
            const FExprTreeNode *A = _Arg(Node, 0), *B = _Arg(Node, 1);
            if (!A || !B || A->Type != T::RawName || B->Type != T::RawName)
            {
                _Fail(OutError, TEXT("ctr_dist needs two names"));
                return -1;
            }
            const int32 First = FindOrAddObjectName(ObjectNames, A->Text);
            return Emit(0.0f, First, FindOrAddObjectName(ObjectNames, B->Text));
        }
        case T::Add:
        case T::Sub:
        case T::Mul:
        case T::Div:
        case T::Mod:
        case T::Equal:
        case T::Greater:
        case T::GreaterEqual:
        case T::Less:
        case T::LessEqual:
        case T::And:
        case T::Or:
        {
            const int32 Left = Compile(Node.Left.get());
            if (Left < 0)
                return -1;
            const int32 Right = Compile(Node.Right.get());
            return Right < 0 ? -1 : Emit(0.0f, Left, Right);
        }
        case T::FrameCurrent:
            return Emit(0.0f, -1, -1);
        case T::FrameStart:
        case T::FrameEnd:
        case T::Pi:
        case T::E:
        case T::Number:
            return Emit(Node.Type == T::FrameStart || Node.Type == T::FrameEnd ? 0.0f : Node.Value, -1, -1);
        case T::Visibility:
            _Fail(OutError, TEXT("a visibility reference (nvisib) does not compile"));
            return -1;
        default:
            if (IsChannelReference(Node.Type))
                return Emit(0.0f, FindOrAddObjectName(ObjectNames, Node.Text), -1);
            _Fail(OutError, TEXT("a name stands where a value is needed"));
            return -1;
    }
}

int32 CompileExpression(TArray<FAnimExprNode>& Nodes, TArray<FString>& ObjectNames, std::string_view Text,
                        FString* OutError)
{
    FExprParser Parser;
    Parser.Tokenize(Text);
    std::unique_ptr<FExprTreeNode> Root = Parser.ParseExpression();
    if (!Root)
    {
        _Fail(OutError, Parser.GetTokens().size() > FExprParser::MaxTokens
                            ? TEXT("the expression is too long")
                            : TEXT("the expression does not parse"));
        return -1;
    }
    if (!FoldConstants(*Root, OutError))
        return -1;
    return CompileNode(Nodes, ObjectNames, *Root, OutError);
}
