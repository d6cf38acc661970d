// Run processing before calculation: the node index rebuilt from the runs,
// absolute node positions found by walking the runs, each run's start point
// set from its start node, and warnings where the geometry does not close.
// Also the node block of the solvers' data file and the centre of the run
// ends.
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "MSE.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipeline.h"
#include "ProgressCallback.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
constexpr float NodeTolerance = 0.1f;
// Above this many placed nodes the pairwise coincidence test is skipped.
constexpr std::int32_t CoincidenceTestLimit = 1000;

const char RangeErrorText[] = "Нарушение дипазона";

const TSection& FirstSection(const TSuperElement& run)
{
    const TSection* first = run.GetSection(0);
    if (first == nullptr)
        ThrowText(RangeErrorText);
    return *first;
}

bool DiffersBeyond(const CVector3D& a, const CVector3D& b, float tolerance)
{
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance ||
           std::fabs(a.z - b.z) > tolerance;
}

// True when there is no progress window or it lets the work go on.
bool ReportProgress(std::int32_t total, std::int32_t position)
{
    return ProgressCallback == nullptr || ProgressCallback(nullptr, "Обработка участков", total, position) != 0;
}

bool IsIndexableNodeNumber(std::int32_t number)
{
    return number >= 1 && number <= TPipeline::MaxIndexedNodeNumber;
}
} // namespace

bool TPipeline::ProcessRuns(std::FILE* listing)
{
    if (Runs.IsEmpty())
        return true;
    const std::int32_t total = Runs.GetCount();
    if (!ReportProgress(total, 1))
        return false;

    // Node numbers are checked before the index is touched: a number that is
    // not given would otherwise size the index at 2^31 slots.
    std::int32_t highest = 0;
    for (TSuperElement* run : Runs) {
        run->UpdateGeometry();
        for (std::int32_t number : {run->GetStartNode(), run->GetEndNode()}) {
            if (!IsIndexableNodeNumber(number))
                ThrowText(RangeErrorText);
            if (number > highest)
                highest = number;
        }
    }

    ResetNodeIndex(highest);
    for (TSuperElement* run : Runs)
        for (std::int32_t number : {run->GetStartNode(), run->GetEndNode()}) {
            TNode* node = GetIndexNode(number);
            if (node == nullptr) {
                SetIndexNode(number, std::make_unique<TNode>(this));
                node = GetIndexNode(number);
                node->SetNumber(number);
            }
            // A run's two ends are added one after the other, so a run that
            // starts and ends here can only repeat as the last entry.
            if (node->Runs.Last() != run)
                node->Runs.Append(run);
        }

    // Breadth first from the lowest unvisited node of each connected piece.
    std::vector<char> visited(static_cast<std::size_t>(highest), 0);
    std::vector<TNode*> wave;
    std::vector<TNode*> nextWave;
    for (std::int32_t seed = 1; seed <= highest; ++seed) {
        TNode* first = GetIndexNode(seed);
        if (first == nullptr || visited[seed - 1])
            continue;
        const TSuperElement* firstRun = first->Runs.First();
        const TSection& start = FirstSection(*firstRun);
        if (firstRun->GetStartNode() == seed)
            first->Position = start.Coordinates;
        else
            first->Position = firstRun->GetSection(firstRun->GetSectionCount() - 1)->Coordinates;
        visited[seed - 1] = 1;
        wave.assign(1, first);
        while (!wave.empty()) {
            nextWave.clear();
            for (TNode* node : wave)
                for (TSuperElement* run : node->Runs) {
                    const std::int32_t here = node->GetNumber();
                    std::int32_t far;
                    CVector3D position;
                    if (run->GetEndNode() == here) {
                        far = run->GetStartNode();
                        position = node->Position - run->GetSpanVector();
                    } else if (run->GetStartNode() == here) {
                        far = run->GetEndNode();
                        position = node->Position + run->GetSpanVector();
                    } else {
                        ThrowText("Не могёт такого быть");
                    }
                    TNode* farNode = GetIndexNode(far);
                    if (farNode == nullptr)
                        ThrowText(RangeErrorText);
                    if (!visited[far - 1]) {
                        farNode->Position = position;
                        visited[far - 1] = 1;
                        nextWave.push_back(farNode);
                    }
                }
            wave.swap(nextWave);
        }
    }

    bool result = true;
    for (TSuperElement* run : Runs) {
        TSection* first = run->GetSection(0);
        if (first == nullptr)
            ThrowText(RangeErrorText);
        first->Coordinates = GetIndexNode(run->GetStartNode())->Position;
        run->UpdateGeometry();
        const TNode* end = GetIndexNode(run->GetEndNode());
        const CVector3D& last = run->GetSection(run->GetSectionCount() - 1)->Coordinates;
        if (DiffersBeyond(last, end->Position, NodeTolerance)) {
            FilePrintf(listing,
                       "[Предупреждение] Участок №%d (%d - %d). Несовпадение координат в узле№ %d (%.1f, %.1f, "
                       "%.1f) мм\n",
                       run->GetNumber(), run->GetStartNode(), run->GetEndNode(), end->GetNumber(),
                       static_cast<double>(std::fabs(last.x - end->Position.x)),
                       static_cast<double>(std::fabs(last.y - end->Position.y)),
                       static_cast<double>(std::fabs(last.z - end->Position.z)));
            ++CheckWarningCount;
            result = false;
        }
    }

    std::vector<const TNode*> placed;
    for (std::int32_t number = 1; number <= highest; ++number)
        if (const TNode* node = GetIndexNode(number))
            placed.push_back(node);
    if (static_cast<std::int32_t>(placed.size()) <= CoincidenceTestLimit)
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                if (!DiffersBeyond(placed[i]->Position, placed[j]->Position, NodeTolerance)) {
                    FilePrintf(listing, "[Предупреждение] Совпадение координат узлов %d и %d\n",
                               placed[i]->GetNumber(), placed[j]->GetNumber());
                    ++CheckWarningCount;
                    result = false;
                }

    for (TNode* node : Nodes)
        node->AttachElements();

    // The matrix superelements in use sit where the runs put their external
    // nodes; the formed ones keep the places they were formed at.
    for (TMSE* mse : UMSEList) {
        if (mse->GetPipeline() == nullptr)
            mse->SetPipeline(this);
        mse->UpdateNodeCoordinates();
    }

    if (!ReportProgress(total, total))
        result = false;
    return result;
}

void TPipeline::WriteNodeBlock(std::FILE* stream) const
{
    std::int32_t filled = 0;
    for (const std::unique_ptr<TNode>& node : NodeIndex)
        if (node)
            ++filled;
    FilePrintf(stream, "NODES,%d,\n", filled);
    for (const std::unique_ptr<TNode>& node : NodeIndex) {
        if (!node)
            continue;
        FilePrintf(stream, "NODE,%3d,", node->GetNumber());
        WriteExpE(stream, 16, 9, node->Position.x);
        FilePrintf(stream, ",");
        WriteExpE(stream, 16, 9, node->Position.y);
        FilePrintf(stream, ",");
        WriteExpE(stream, 16, 9, node->Position.z);
        FilePrintf(stream, "\n");
    }
    FilePrintf(stream, "END\n");
}

CVector3D TPipeline::GetRunEndsCentre(CVector3D& out) const
{
    if (Runs.IsEmpty()) {
        out = CVector3D();
        return out;
    }
    CVector3D low(FLT_MAX, FLT_MAX, FLT_MAX);
    CVector3D high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    auto include = [&](const CVector3D& p) {
        for (int axis = 0; axis < 3; ++axis) {
            if (p[axis] < low[axis])
                low[axis] = p[axis];
            if (p[axis] > high[axis])
                high[axis] = p[axis];
        }
    };
    for (const TSuperElement* run : Runs) {
        const CVector3D start = FirstSection(*run).Coordinates;
        include(start);
        include(start + run->GetSpanVector());
    }
    out = CVector3D((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f);
    return out;
}

TElement* TPipeline::FindByNumber(const TElementList<TElement>& list, std::int32_t number)
{
    for (TElement* element : list)
        if (element == nullptr || element->GetNumber() == number)
            return element;
    return nullptr;
}
