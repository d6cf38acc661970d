// The superelement block of the solvers' table file and its load blocks.
#include <cfloat>

#include "ElementAttachList.h"
#include "GridModel.h"
#include "NodeLoadSet.h"
#include "NumberFields.h"
#include "SectionLoan.h"
#include "SolverTableList.h"
#include "TextError.h"

namespace {
const char* const Separator = "*----------------------------------------------------------------------\n";
// Two zeros in place of the block head: a variant without loads of some kind still gets its block,
// so the blocks stay one per variant.
const char* const EmptyBlock = "         0         0\n";

template <class T> int OccupiedSlots(const CIndexedPtrArray<T>& table)
{
    int count = 0;
    for (int i = 0; i < table.GetCount(); ++i)
        count += table.GetAt(i) != nullptr ? 1 : 0;
    return count;
}

int LinkCount(const CBaseFE& element)
{
    int count = 0;
    if (element.linkList != nullptr)
        for (const CAttachRecord* record : element.linkList->records)
            count += dynamic_cast<const CElementLink*>(record) != nullptr ? 1 : 0;
    return count;
}

// The count and values of one node datum of table 4.2 to 4.5.
void WriteNodeValueTable(std::FILE* stream, const char* caption, const CRingList<CGridNode>& list,
                         CNodeDofValues* CGridNode::*datum)
{
    // The width is the largest DOF count among the listed nodes, so the rows have the same number
    // of columns even where a node's own type has fewer DOFs.
    const int ncom = MaxNodeDofCount(list);
    FilePrintf(stream, "%s", caption);
    FilePrintf(stream, "*NCOM   NB\n");
    FilePrintf(stream, "%5d%5d\n", ncom, list.GetCount());
    for (const CGridNode* node : list) {
        FilePrintf(stream, "%4d", node->GetPosition());
        // datum selects the member of the node to print, for example forces for table 4.2. A node
        // whose set is null still gets its row, filled with zeros, because NB in the head counts
        // it.
        const CNodeDofValues* values = node->*datum;
        for (int i = 0; i < ncom && i < 6; ++i)
            WriteExpE(stream, 10, 3, values != nullptr ? values->values[i] : 0.0);
        FilePrintf(stream, "\n");
    }
    FilePrintf(stream, "%s", Separator);
}

void WriteConstraintTable(std::FILE* stream, const CRingList<CGridNode>& list)
{
    const int ncom = MaxNodeDofCount(list);
    FilePrintf(stream, "*\tКинематические граничные условия (ТАБЛИЦА 4.1)\n");
    FilePrintf(stream, "*NCOM   NB   NBV\n");
    FilePrintf(stream, "%5d%5d%5d\n", ncom, list.GetCount(), 1);
    for (const CGridNode* node : list) {
        // A node without constraints is handled as one built with FLT_MAX, the mark of a free
        // direction, so it needs no branch of its own below.
        const CNodeDofValues free(nullptr, FLT_MAX);
        const CNodeDofValues& values = node->constraints != nullptr ? *node->constraints : free;
        char mask[7];
        values.BuildConstraintMask(ncom, mask);
        FilePrintf(stream, "%4d %.6s", node->GetPosition(), mask);
        // A free direction prints as 0, the same as one held at 0, so a 0 here can only be read
        // together with the mask before it.
        for (int i = 0; i < ncom && i < 6; ++i)
            FilePrintf(stream, " %G", values.values[i] == FLT_MAX ? 0.0 : static_cast<double>(values.values[i]));
        FilePrintf(stream, "\n");
    }
    FilePrintf(stream, "%s", Separator);
}
} // namespace

int MaxNodeDofCount(const CRingList<CGridNode>& list)
{
    // Nodes without a type are passed over. An empty list, or one without types, gives 0, which
    // leaves the table rows without value columns.
    int most = 0;
    for (const CGridNode* node : list)
        if (const CNodeType* type = node->GetNodeType(); type != nullptr && type->GetDofCount() > most)
            most = type->GetDofCount();
    return most;
}

void CGridModel::WriteFacePressureBlock(std::FILE* stream, int v) const
{
    // v is the index of the variant, from 0; a negative one writes nothing, not even the empty
    // block.
    if (v < 0)
        return;
    // Two passes with the same conditions, as the head needs the number of records before the
    // first of them. A condition changed in one loop has to be changed in the other, or the head
    // would announce a wrong number.
    int count = 0;
    for (const CBaseFE* element : elements)
        if (element != nullptr)
            if (const CElementLoadSet* set = element->FindLoadSet(v + 1))
                count += set->facePressures.GetCount();
    if (count == 0) {
        FilePrintf(stream, "%s", EmptyBlock);
        return;
    }
    FilePrintf(stream, "%5d %5d\n", 0, count);
    for (int slot = 0; slot < elements.GetCount(); ++slot) {
        const CBaseFE* element = elements.GetAt(slot);
        // Element load sets are looked up by load number, which is v + 1, while the node blocks
        // take theirs by the index v itself.
        const CElementLoadSet* set = element != nullptr ? element->FindLoadSet(v + 1) : nullptr;
        if (set == nullptr)
            continue;
        for (const CFacePressure* pressure : set->facePressures) {
            // Faces 1 and 2 of shells are signed; other faces go as numbers.
            const double direction = pressure->face == 1 ? -1.0 : (pressure->face == 2 ? 1.0 : pressure->face);
            FilePrintf(stream, "    1 %10.5G %10.5G\n %4d\n", static_cast<double>(pressure->value), direction,
                       slot + 1);
        }
    }
}

void CGridModel::WriteNodeStressBlock(std::FILE* stream, int v) const
{
    if (v < 0)
        return;
    int count = 0;
    for (const CGridNode* node : nodes)
        if (node != nullptr)
            if (const CNodeLoadSet* set = node->loadSets.GetAt(v); set != nullptr && set->stress != nullptr)
                ++count;
    if (count == 0) {
        FilePrintf(stream, "%s", EmptyBlock);
        return;
    }
    FilePrintf(stream, "%5d %5d\n", 0, count);
    for (int slot = 0; slot < nodes.GetCount(); ++slot) {
        const CGridNode* node = nodes.GetAt(slot);
        const CNodeLoadSet* set = node != nullptr ? node->loadSets.GetAt(v) : nullptr;
        if (set == nullptr || set->stress == nullptr)
            continue;
        const CNodeInitialStress& s = *set->stress;
        FilePrintf(stream, "%5d %12.9G %12.9G %12.9G %4d %4d\n%4d\n", 1, s.values[0], s.values[1], s.values[2],
                   s.GetCode(), 1, slot + 1);
    }
}

void CGridModel::WriteTemperatureBlock(std::FILE* stream, int v) const
{
    if (v < 0)
        return;
    // Element temperatures come first: if one element has a temperature for this variant, only
    // elements are written and the nodal temperatures are left out. Nodes are asked only when no
    // element has one, and with neither the empty block goes out.
    int elementCount = 0;
    for (const CBaseFE* element : elements)
        if (element != nullptr && element->FindTemperature(v + 1) != nullptr)
            ++elementCount;
    if (elementCount > 0) {
        FilePrintf(stream, "%5d %5d\n", 0, elementCount);
        for (int slot = 0; slot < elements.GetCount(); ++slot) {
            const CBaseFE* element = elements.GetAt(slot);
            const float* pair = element != nullptr ? element->FindTemperature(v + 1) : nullptr;
            if (pair == nullptr)
                continue;
            // The pair goes out in reverse, its second value first.
            FilePrintf(stream, "%5d %10.5G %10.5G\n", 1, static_cast<double>(pair[1]), static_cast<double>(pair[0]));
            FilePrintf(stream, " %4d\n", slot + 1);
        }
        return;
    }
    int nodeCount = 0;
    for (const CGridNode* node : nodes)
        if (node != nullptr)
            if (const CNodeLoadSet* set = node->loadSets.GetAt(v); set != nullptr && set->temperature != nullptr)
                ++nodeCount;
    if (nodeCount == 0) {
        FilePrintf(stream, "%s", EmptyBlock);
        return;
    }
    FilePrintf(stream, "%5d %5d\n", 0, nodeCount);
    for (int slot = 0; slot < nodes.GetCount(); ++slot) {
        const CGridNode* node = nodes.GetAt(slot);
        const CNodeLoadSet* set = node != nullptr ? node->loadSets.GetAt(v) : nullptr;
        if (set == nullptr || set->temperature == nullptr)
            continue;
        FilePrintf(stream, "%5d %10.5G\n", 1, set->temperature->value);
        FilePrintf(stream, " %4d\n", slot + 1);
    }
}

void CGridModel::WriteSolverTables(std::FILE* stream, int kind)
{
    FilePrintf(stream, "S   0\n");
    // The counts come first because the head of table 2 prints them. NEL and NNP are members and
    // keep their new values after the call.
    NEL = OccupiedSlots(elements);
    const int nmat = OccupiedSlots(materials);
    const int nodeCount = OccupiedSlots(nodes);
    NNP = nodeCount;
    // Internal nodes of superelements count as nodes for the solver and are numbered after the
    // mesh nodes: 100 nodes and superelements with 5 and 3 internal ones give NNP 108.
    for (const CSuperElementRef* ref : superElementRefs)
        NNP += ref->internalNodeCount;
    // Numbers are slots plus 1, so an empty slot leaves a gap in them. Mode 10 then replaces the
    // mode set before; this has to happen before the head prints the mode and before
    // WriteReferenceTables chooses the form of table 2.12 by it.
    if (nodeCount != nodes.GetCount())
        renumberingMode = 10;
    int sideTotal = 0;
    int endTotal = 0;
    for (const CBaseFE* element : elements)
        if (element != nullptr && element->winklerList != nullptr) {
            int sides = 0;
            int ends = 0;
            element->winklerList->CountWinklerFaces(sides, ends);
            sideTotal += sides;
            endTotal += ends;
        }

    // Table 2 head.
    FilePrintf(stream, "*   NMAT  NNP   NEL  KCEL  KLAY  KREP  KWIN  KTOR  KSYM  KPRE  KSTG  KCRN  KGRF  KDIVID "
                       "KROTAT NBOUND\n");
    FilePrintf(stream, "*----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|"
                       "-----|\n");
    // The head must agree with what follows: KCEL, KWIN and KTOR are 1 exactly when
    // WriteAttachTables writes tables 2.4, 2.6 and 2.7. KPRE and NBOUND are counts, of
    // superelements and external nodes, and KCRN carries the renumbering mode.
    FilePrintf(stream, " %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d\n", nmat, NNP, NEL,
               linkedElements.GetCount() > 0 ? 1 : 0, 0, 0, sideTotal > 0 ? 1 : 0, endTotal > 0 ? 1 : 0, 0,
               superElementRefs.GetCount(), 0, renumberingMode, 0, 0, 0, externalNodes.GetCount());

    // Materials, each with the section of its slot while it writes.
    if (sections.GetCount() > 0 && sections.GetCount() != materials.GetCount())
        throw CTextError("Для старых дат-файлов должно совпадать");
    {
        // Here there are either no section slots or as many as material slots; any other count has
        // thrown above, when the head was already in the stream. The braces end the loan before
        // the node groups are written.
        const CSectionLoan loan(*this, nullptr);
        for (int slot = 0; slot < materials.GetCount(); ++slot)
            if (const CMaterial* material = materials.GetAt(slot)) {
                FilePrintf(stream, "*   Материал №%d\n", slot + 1);
                material->WriteSolverTable(stream, kind);
                FilePrintf(stream, "%s", Separator);
            }
    }

    // Node groups, then the internal DOFs of the matrix superelements.
    for (int slot = 0; slot < nodeTypes.GetCount(); ++slot)
        if (const CNodeType* type = nodeTypes.GetAt(slot)) {
            FilePrintf(stream, "*   Группа узлов №%d\n", slot + 1);
            type->WriteSolverBlock(stream);
            FilePrintf(stream, "%s", Separator);
        }
    int group = nodeTypes.GetCount();
    int nextInternal = nodeCount + 1;
    for (const CSuperElementRef* ref : superElementRefs) {
        if (ref->internalNodeCount <= 0)
            continue;
        FilePrintf(stream, "*   Группа узлов №%d (внутренние степени свободы)\n", ++group);
        FilePrintf(stream, "%5d\n", 10020);
        // With 100 mesh nodes and superelements of 5, 0 and 3 internal nodes this prints 5 from
        // 101 and 3 from 106; the one without is skipped and takes no group number.
        FilePrintf(stream, "%5d%5d%5d\n", ref->internalNodeCount, nextInternal, 1);
        FilePrintf(stream, "%s", Separator);
        nextInternal += ref->internalNodeCount;
    }
    FilePrintf(stream, "%5d\n", 0);
    FilePrintf(stream, "%s", Separator);

    // Element groups, a new one wherever the type changes.
    const CElementType* previous = nullptr;
    int elementGroup = 0;
    for (int slot = 0; slot < elements.GetCount(); ++slot) {
        CBaseFE* element = elements.GetAt(slot);
        if (element == nullptr)
            continue;
        // Types are compared by address with the element just before, so the order A, A, B, A
        // gives three groups, not two. The test for group 0 is needed for a first element without
        // a type: its null would equal the initial previous and no caption would be written.
        if (elementGroup == 0 || element->GetElementType() != previous) {
            previous = element->GetElementType();
            FilePrintf(stream, "*   Группа КЭ №%d\n", ++elementGroup);
            if (element->GetElementType() != nullptr)
                element->GetElementType()->WriteSolverLines(stream);
            FilePrintf(stream, "%s", Separator);
        }
        FilePrintf(stream, "%d ", slot + 1);
        for (std::int32_t number : element->nodeNumbers)
            FilePrintf(stream, "%d ", number);
        // The stored number is printed only if the element has its material; otherwise 0 goes out,
        // so the number alone is not taken as proof of one.
        FilePrintf(stream, "%d ", element->GetMaterial() != nullptr ? element->materialNumber : 0);
        FilePrintf(stream, "\n");
    }
    FilePrintf(stream, "%5d\n", 0);
    FilePrintf(stream, "%s", Separator);

    // The totals and the node count are handed on so that the later tables work from the same
    // figures as the head. The calls keep the order of the tables in the stream: the rest of table
    // 2, then 3, 4 and 5.
    WriteAttachTables(stream, sideTotal, endTotal);
    WriteReferenceTables(stream, nodeCount);
    WriteLoadTables(stream, kind);
    WriteBoundaryTables(stream);
    outputMode.WriteTable5(stream, true);
}

void CGridModel::WriteAttachTables(std::FILE* stream, int sideTotal, int endTotal) const
{
    if (linkedElements.GetCount() > 0) {
        FilePrintf(stream, "*------------------- ТАБЛИЦА 2.4 ----------------------\n");
        FilePrintf(stream, "* Поэлементное задание координат, жестких и упругих связей узлов\n");
        int total = 0;
        for (const CBaseFE* element : linkedElements)
            total += LinkCount(*element);
        CSolverTableList list(stream);
        list.Put("%5d", total);
        for (int i = 0; i < total; ++i)
            list.Put("%5d", -1);
        // The list is ended before the link lines, which are written to the stream directly and
        // must come after it.
        list.End();
        for (const CBaseFE* element : linkedElements)
            if (element->linkList != nullptr)
                element->linkList->WriteSolverLines(stream);
    }
    if (sideTotal > 0) {
        FilePrintf(stream, "*------------------- ТАБЛИЦА 2.6 ----------------------\n");
        FilePrintf(stream, "* Винклеровское основание по неторцевым граням и его аналоги\n");
        // The total goes straight to the stream, then the list carries one count for each element
        // that has side faces: elements with 2, 0 and 1 give 3, then 2 and 1.
        FilePrintf(stream, "%4d ", sideTotal);
        CSolverTableList list(stream);
        for (const CBaseFE* element : elements)
            if (element != nullptr && element->winklerList != nullptr)
                if (const int sides = element->winklerList->CountSideFaces(); sides > 0)
                    list.Put("%5d", sides);
        list.End();
        for (const CBaseFE* element : elements)
            if (element != nullptr && element->winklerList != nullptr)
                element->winklerList->WriteSideFaceLines(stream);
    }
    if (endTotal > 0) {
        FilePrintf(stream, "*------------------- ТАБЛИЦА 2.7 ----------------------\n");
        FilePrintf(stream, "* Винклеровское основание по торцевым граням и его аналоги\n");
        FilePrintf(stream, "%4d ", endTotal);
        CSolverTableList list(stream);
        for (int i = 0; i < endTotal; ++i)
            list.Put("%5d", 1);
        list.End();
        for (const CBaseFE* element : elements)
            if (element != nullptr && element->winklerList != nullptr)
                element->winklerList->WriteEndFaceLines(stream);
    }
}

void CGridModel::WriteReferenceTables(std::FILE* stream, int nodeCount) const
{
    // Starts at the same number as in WriteSolverTables and advances by the same counts, so the
    // internal nodes named here are the ones their node group announced. A change to one loop has
    // to be made in the other.
    int nextInternal = nodeCount + 1;
    for (const CSuperElementRef* ref : superElementRefs) {
        const int internal = ref->internalNodeCount > 0 ? ref->internalNodeCount : 0;
        // Internal nodes go out as a range: none adds no entry, one adds its number, more add the
        // first and the negated last. After 100 mesh nodes, 5 internal nodes add 101 and -105, so
        // extra is 2 and the next superelement starts at 106.
        const int extra = internal == 0 ? 0 : (internal == 1 ? 1 : 2);
        FilePrintf(stream, "*------------------- ТАБЛИЦА 2.9 ----------------------\n");
        FilePrintf(stream, "* Элементы, заданные матрицами\n");
        FilePrintf(stream, "%4d %4d %4d %4d %4d\n", 1, static_cast<int>(ref->nodes.size()) + extra, -1, 11, 0);
        CSolverTableList list(stream);
        for (std::int32_t number : ref->nodes)
            list.Put(" %4d", number);
        if (internal >= 1)
            list.Put(" %4d", nextInternal);
        if (internal > 1)
            list.Put(" %4d", -(nextInternal + internal - 1));
        list.End();
        nextInternal += internal;
    }
    if (externalNodes.GetCount() > 0) {
        FilePrintf(stream, "*------------------- ТАБЛИЦА 2.11 ----------------------\n");
        FilePrintf(stream, "* Узлы стыковки (внешние узлы) суперэлемента\n");
        FilePrintf(stream, "%d\n", externalNodes.GetCount());
        CSolverTableList list(stream);
        for (const CExternalNode* node : externalNodes)
            list.Put("%d ", node->nodeNumber);
        list.End();
    }
    // The constraint equations: without them the solvers would compute a
    // model with its ties cut. Nine digits give every float back exactly.
    if (constraintEquations.GetCount() > 0) {
        FilePrintf(stream, "*------------------- ТАБЛИЦА 2.13 ----------------------\n");
        FilePrintf(stream, "* Кинематические уравнения: сумма коэффициентов на перемещения узлов равна константе\n");
        FilePrintf(stream, "* NEQ, затем по уравнению: NTERM  C, и NTERM строк: узел  степень свободы  коэффициент\n");
        FilePrintf(stream, "%d\n", constraintEquations.GetCount());
        for (const CConstraintEq* equation : constraintEquations) {
            int count = 0;
            for (const CConstraintTerm* term : equation->terms)
                count += term != nullptr ? 1 : 0;
            FilePrintf(stream, "%d %.9G\n", count, static_cast<double>(equation->constant));
            // A term that holds its node prints that node's position; the stored number serves
            // only where there is no node. Null terms are left out here as in the count above, so
            // NTERM matches the lines.
            for (const CConstraintTerm* term : equation->terms)
                if (term != nullptr)
                    FilePrintf(stream, "%d %d %.9G\n", term->node != nullptr ? term->node->GetPosition() : term->nodeNumber,
                               term->dof, static_cast<double>(term->coefficient));
        }
    }
    if (renumberingMode != 0) {
        FilePrintf(stream, "*---------------------- ТАБЛИЦА 2.12 ----------------------------\n");
        FilePrintf(stream, "* Перенумерация узлов сетки\n");
        // Mode 10 is the one WriteSolverTables sets for gaps; it has a fixed line and needs no
        // groups. Other non-zero modes print the group count, the sizes of the groups and then the
        // key and numbers of each.
        if (renumberingMode == 10) {
            FilePrintf(stream, "%5d %5d %5d %5d %5d %5d\n", 0, 1, 1, 1, 2, 1);
        } else {
            FilePrintf(stream, "%5d\n", renumberGroups.GetCount());
            CSolverTableList list(stream);
            for (const CRenumberGroup* group : renumberGroups)
                list.Put("%5d", group->GetCount());
            list.End();
            for (const CRenumberGroup* group : renumberGroups) {
                FilePrintf(stream, "%d\n", group->key);
                group->WriteNumbers(stream);
            }
        }
    }
}

void CGridModel::WriteLoadTables(std::FILE* stream, int kind)
{
    // Cleared first, since the members may still hold the words of an earlier call. With kind 2
    // they stay 0, and then the head is all that is written of table 3.
    KWG = KPR = KDS = KFV = KTM = 0;
    if (kind != 2)
        for (const CGridLoadVariant* variant : loadVariants) {
            if (variant == nullptr)
                continue;
            std::int32_t* words[5] = {&KWG, &KPR, &KDS, &KFV, &KTM};
            const std::int32_t own[5] = {variant->weightKind, variant->loadKinds[0], variant->loadKinds[1],
                                         variant->loadKinds[2], variant->loadKinds[3]};
            // A zero leaves the word as it is and a later non-zero kind replaces it: kinds 1, 0, 2
            // in three variants give 2.
            for (int i = 0; i < 5; ++i)
                if (own[i] != 0)
                    *words[i] = own[i];
        }
    FilePrintf(stream, "*------------------- ТАБЛИЦА 3 ----------------------------------------\n");
    FilePrintf(stream, "* СТАЦИОНАРНЫЕ СИЛОВЫЕ И ТЕМПЕРАТУРНЫЕ РАСПРЕДЕЛЕННЫЕ ПОЛЯ \n");
    FilePrintf(stream, "*   KWG   KPR   KDS   KFV   KTM\n");
    FilePrintf(stream, "*---|-----|-----|-----|-----|\n");
    FilePrintf(stream, "%5d %5d %5d %5d %5d\n", KWG, KPR, KDS, KFV, KTM);
    if (KWG != 0) {
        FilePrintf(stream, "* Весовая нагрузка (ТАБЛИЦА 3.1)\n");
        for (const CGridLoadVariant* variant : loadVariants)
            if (variant != nullptr)
                FilePrintf(stream, "%10.5G ",
                           variant->weightKind > 0 ? static_cast<double>(variant->acceleration.Length()) : 0.0);
        FilePrintf(stream, "\n");
        // Direction rows follow only from KWG 2 on. An acceleration of (0, 0, -9.81) gives 9.81 in
        // the line above and the row 0 0 -1 here.
        if (KWG >= 2)
            for (const CGridLoadVariant* variant : loadVariants) {
                if (variant == nullptr)
                    continue;
                const CVector3D unit = variant->weightKind > 0 ? Normalize(variant->acceleration) : CVector3D();
                FilePrintf(stream, "%10.5G %10.5G %10.5G\n", static_cast<double>(unit.x), static_cast<double>(unit.y),
                           static_cast<double>(unit.z));
            }
        FilePrintf(stream, "%s", Separator);
    }
    using TBlock = void (CGridModel::*)(std::FILE*, int) const;
    const struct {
        std::int32_t word;
        const char* caption;
        TBlock block;
    } blocks[3] = {
        {KPR, "* Поле поверхностного давления (ТАБЛИЦА 3.2)\n", &CGridModel::WriteFacePressureBlock},
        {KDS, "*\tПроизвольно ориентированные нагрузки (потоки) по поверхностям и линиям (ТАБЛИЦА 3.3)\n",
         &CGridModel::WriteNodeStressBlock},
        {KTM, "*\tПоле температуры (ТАБЛИЦА 3.5)\n", &CGridModel::WriteTemperatureBlock},
    };
    for (const auto& b : blocks) {
        if (b.word == 0)
            continue;
        FilePrintf(stream, "%s", b.caption);
        // Variants are counted by slot, and a null one still gets its caption and block. The
        // writers take the index k - 1 and make the load number from it again where they need it.
        for (int k = 1; k <= loadVariants.GetCount(); ++k) {
            FilePrintf(stream, "*   Вариант нагрузки №%d\n", k);
            (this->*b.block)(stream, k - 1);
        }
        FilePrintf(stream, "%s", Separator);
    }
}

void CGridModel::WriteBoundaryTables(std::FILE* stream) const
{
    FilePrintf(stream, "*------------------- ТАБЛИЦА 4 ----------------------------------------\n");
    FilePrintf(stream, "* ГРАНИЧНЫЕ УСЛОВИЯ И СОСРЕДОТОЧЕННЫЕ ФАКТОРЫ\n");
    FilePrintf(stream, "*   KB    KF    KST   KMS   KVS\n");
    FilePrintf(stream, "*---|-----|-----|-----|-----|\n");
    // Each word is 1 exactly when its table follows below: KB for the constraints, then KF, KST,
    // KMS and KVS in the order of the tables array.
    FilePrintf(stream, "%5d %5d %5d %5d %5d\n", constrainedNodes.GetCount() > 0 ? 1 : 0,
               loadedNodes.GetCount() > 0 ? 1 : 0, springNodes.GetCount() > 0 ? 1 : 0,
               massNodes.GetCount() > 0 ? 1 : 0, damperNodes.GetCount() > 0 ? 1 : 0);
    if (constrainedNodes.GetCount() > 0)
        WriteConstraintTable(stream, constrainedNodes);
    // A row ties a node list to the member it prints. The four members share one type, so a wrong
    // pair would still compile and would write another table's values under this caption.
    const struct {
        const CRingList<CGridNode>& list;
        const char* caption;
        CNodeDofValues* CGridNode::*datum;
    } tables[4] = {
        {loadedNodes, "*\tСосредоточенные нагрузки в узлах (ТАБЛИЦА 4.2)\n", &CGridNode::forces},
        {springNodes, "*\tСосредоточенные жёсткости (ТАБЛИЦА 4.3)\n", &CGridNode::stiffnesses},
        {massNodes, "*\tСосредоточенные массы (ТАБЛИЦА 4.4)\n", &CGridNode::masses},
        {damperNodes, "*\tСосредоточенные демпферы (ТАБЛИЦА 4.5)\n", &CGridNode::dampers},
    };
    for (const auto& t : tables)
        if (t.list.GetCount() > 0)
            WriteNodeValueTable(stream, t.caption, t.list, t.datum);
}
