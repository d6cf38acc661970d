#pragma once
// The clipboard fragment of the pipeline: whole runs with their end nodes and
// the shared records they name, written as one block and pasted into this or
// another project. The block is read whole into scratch records before the
// target changes, so a short or damaged block leaves the model as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Vector3D.h"

class TDynAffect;
class TGroundProps;
class TMat;
class TNode;
class TPipeline;
class TSuperElement;
class TTroinik;
class TUndoRecord;
class TVibrAffect;

// Release written into every block; older blocks are refused.
inline constexpr std::int32_t FragmentRelease = 202505;
inline constexpr const char FragmentEarlierReleaseText[] = "Ошибка: вставка из предыдущей версии программы";
inline constexpr const char FragmentOverflowText[] = "Выделено мало памяти!";
inline constexpr const char FragmentDamagedText[] = "Ошибка: данные фрагмента в буфере обмена повреждены";

// Everything one block holds, owned until pasted.
struct TPipelineFragment {
    TPipelineFragment();
    ~TPipelineFragment();
    TPipelineFragment(TPipelineFragment&&) noexcept;
    TPipelineFragment& operator=(TPipelineFragment&&) noexcept;

    std::int32_t Version = 0;
    std::int32_t BaseNode = 0;
    // Old 1-based list position and the record.
    std::vector<std::pair<std::int32_t, std::unique_ptr<TMat>>> Materials;
    std::vector<std::pair<std::int32_t, std::unique_ptr<TGroundProps>>> Soils;
    std::vector<std::pair<std::int32_t, std::unique_ptr<TVibrAffect>>> VibrActions;
    std::vector<std::pair<std::int32_t, std::unique_ptr<TDynAffect>>> DynActions;
    std::vector<std::unique_ptr<TSuperElement>> Runs;
    std::vector<std::unique_ptr<TNode>> Nodes;
};

// The block of the runs (in the order given) and of the nodes at their ends;
// throws FragmentOverflowText should the images outgrow the computed size.
std::vector<char> WritePipelineFragment(const TPipeline& source, const std::vector<TSuperElement*>& runs,
                                        std::int32_t baseNode);

enum class TFragmentRead { Read, EarlierRelease, Damaged };

// Reads and checks the whole block; the runs and nodes are made for the
// target but not added to it. Every count is bounded by the bytes that
// remain. On failure the fragment is empty and error holds the text to show.
TFragmentRead ReadPipelineFragment(const void* data, std::size_t size, TPipeline& target, TPipelineFragment& out,
                                   std::string& error);

// Where and how a fragment goes in. Transform 1 rotates by Angles (degrees)
// about the base point, 2 mirrors in the plane through it with Normal.
struct TFragmentPlacement {
    CVector3D InsertionPoint;
    std::int32_t InsertionNode = 0;
    bool Merge = false;
    bool Break = false;
    int Transform = 0;
    float Angles[3] = {0.0f, 0.0f, 0.0f};
    float Normal[3] = {0.0f, 0.0f, 1.0f};
};

// Moves the fragment into the target, recording the runs, nodes, tee and
// external-node count in the undo record (shared records appended to the
// target's lists are not recorded). A pasted node whose run ends all went to
// existing nodes by merging is still added, with its elements, under its new
// number.
void PastePipelineFragment(TPipeline& target, TPipelineFragment& fragment, const TFragmentPlacement& placement,
                           TUndoRecord& undo);

// --- the document's side of copying and pasting a fragment ---
class TPipelineDoc;

inline constexpr const char FragmentNoBaseNodeText[] = "Не выбран базовый узел!";
// The fragment's node numbers, moved past the model's, would leave the range
// of node numbers.
inline constexpr const char FragmentNodeRangeText[] = "Номера узлов фрагмента выходят за допустимый диапазон";
inline constexpr const char FragmentNoInsertionNodeText[] = "Не выбран узел вставки!";

// The block of the selected runs with the current section's node as base.
// False when nothing is selected or (with a warning balloon) no base node is.
bool BuildDocumentFragment(TPipelineDoc& document, std::vector<char>& block);
// Insertion point and node from the current section (origin and 0 without
// one). False, with a warning balloon, when a non-empty model has no node.
bool FindFragmentInsertion(const TPipelineDoc& document, CVector3D& point, std::int32_t& node);
// Reads and checks the block, then asks to drop the results, then pastes as
// one undo step. A block that does not read shows its message and changes
// nothing; so does a refusal to drop the results. A warning balloon counts
// pasted nodes that were left out.
bool PasteDocumentFragment(TPipelineDoc& document, const void* data, std::size_t size,
                           const TFragmentPlacement& placement);
