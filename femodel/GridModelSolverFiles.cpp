// The files of the solver programs written from one model, the text model
// file among them.
#include <cfloat>

#include "ElementAttachList.h"
#include "GridDoc.h"
#include "NumberFields.h"
#include "TextTools.h"
#include "GridModel.h"
#include "SolverFolder.h"
#include "SolverWorkFiles.h"

namespace {
// Picks the word of the PROBLEM record from the analysis kind; no document, or a kind not listed,
// gives ELASTIC. Limit load and plastic analysis share PLASTIC, and the LIMITLOAD record that
// WriteTextModel adds tells them apart.
const char* ProblemOf(const TGridDoc* document)
{
    if (document == nullptr)
        return "ELASTIC";
    switch (document->CalcOptions.kind) {
    case AnalysisThermal:
        return "THERMAL";
    case AnalysisModal:
        return "EPS";
    case AnalysisPlastic:
    case AnalysisLimitLoad:
        return "PLASTIC";
    case AnalysisAutofrettage:
        // Autofrettage takes its word from the stage: stage 3 is computed as ELASTIC, the others
        // as PLASTIC.
        return document->AutofrettageStage == 3 ? "ELASTIC" : "PLASTIC";
    case AnalysisDynamics:
        return "MDA";
    default:
        return "ELASTIC";
    }
}

bool CloseChecked(std::FILE* file)
{
    // The error flag must be read while the stream is open. fclose stands first in the && so that
    // the file is closed even after a failed write; it also flushes the buffer, so its own result
    // can report a full disk.
    const bool good = std::ferror(file) == 0;
    return std::fclose(file) == 0 && good;
}
} // namespace

bool CGridModel::WriteTextModel(const std::string& path) const
{
    // From here on the function has a single return, through CloseChecked, so a new early return
    // would have to close the file itself.
    std::FILE* file = OpenSolverFile(path, "w");
    if (file == nullptr)
        return false;
    const int kind = document != nullptr ? document->CalcOptions.kind : 0;
    FilePrintf(file, "PROBLEM, %s\n", ProblemOf(document));
    if (kind == AnalysisLimitLoad)
        FilePrintf(file, "LIMITLOAD, 1\n");
    int matrixCount = superElementRefs.GetCount();
    // For nodes and elements these are slot counts with empty slots included, because their number
    // is the slot plus 1: elements 1 and 3 with slot 2 empty give ELEM 3, not 2.
    FilePrintf(file, "NUMOFF, MAT, %d\n", materials.GetCount());
    FilePrintf(file, "NUMOFF, SECT, %d\n", 0);
    FilePrintf(file, "NUMOFF, ET, %d\n", elementTypes.GetCount());
    FilePrintf(file, "NUMOFF, NODE, %d\n", nodes.GetCount());
    FilePrintf(file, "NUMOFF, ELEM, %d\n", elements.GetCount());
    FilePrintf(file, "NUMOFF, LOAD, %d\n", loadVariants.GetCount());
    FilePrintf(file, "NUMOFF, CEQN, %d\n", constraintEquations.GetCount());
    FilePrintf(file, "NUMOFF, MATRIX, %d\n", matrixCount);
    FilePrintf(file, "NUMOFF, POLYGARMONIC, %d\n", polyharmonicLoads.GetCount());
    if (document != nullptr) {
        document->CalcOptions.WriteText(file);
        document->DynOptions.WriteText(file);
        document->SeismOptions.WriteText(file);
        if (kind == AnalysisDynamics) {
            const CDynOptions& dyn = document->DynOptions;
            FilePrintf(file, "CALCOPT, MDAMETHOD, NEWMARK\n");
            FilePrintf(file, "CALCOPT, BETA, %G\n", static_cast<double>(dyn.Param[0]));
            FilePrintf(file, "CALCOPT, GAMMA, %G\n", static_cast<double>(dyn.Param[1]));
            FilePrintf(file, "CALCOPT, TIME, %G\n", static_cast<double>(dyn.Time));
            FilePrintf(file, "CALCOPT, DT, %G\n", static_cast<double>(dyn.dt));
        }
    }
    // A fitting run names the strains of its first pass on the model itself.
    std::string strains = InitialStrainFile;
    // A name set on the model wins. Otherwise, from stage 2 on, it is built from the path stem:
    // the stem job gives job_pstrain.001. At stage 0 or 1 the name stays empty and no record is
    // written.
    if (strains.empty() && document != nullptr && document->AutofrettageStage >= 2)
        strains = document->PathStem + "_pstrain.001";
    if (!strains.empty())
        FilePrintf(file, "INITSTRAIN,FILENAME,\"%s\"\n", strains.c_str());

    WriteSectionTitle(file, "МАТЕРИАЛЫ");
    for (const CMaterial* material : materials)
        if (material != nullptr)
            material->WriteTextRecords(file, kind);
    // The title depends on a section being present, not on the slot count, as the array can have
    // slots that are all empty.
    bool anySection = false;
    for (const CGridSection* section : sections)
        anySection = anySection || section != nullptr;
    if (anySection) {
        WriteSectionTitle(file, "СЕЧЕНИЯ");
        for (const CGridSection* section : sections)
            if (section != nullptr)
                section->WriteTextLines(file);
    }
    WriteSectionTitle(file, "ТИПЫ ЭЛЕМЕНТОВ");
    FilePrintf(file, "*      №    КОД   IN1   IN2  KEYOPT\n*------|-----|-----|-----|-----|\n");
    for (const CElementType* type : elementTypes)
        if (type != nullptr)
            FilePrintf(file, "ET,%5d,%5d,%5d,%5d,%5d\n", type->typeNumber, type->code, type->IN1, type->IN2,
                       type->KEYOPT);
    WriteNodeBlock(file);
    WriteElementBlock(file);
    WriteMatrixElements(file);
    int k = 0;
    for (const CPolyharmonicLoad* load : polyharmonicLoads) {
        FilePrintf(file, "POLYGARMONIC,%d,%d\n", ++k, load->GetHarmonicCount());
        load->WriteTextRecords(file);
    }
    // The records name a node by slot plus 1, the number that WriteNodeBlock gave it, so empty
    // slots must be counted though they write nothing.
    for (int i = 0; i < nodes.GetCount(); ++i)
        if (const CGridNode* node = nodes.GetAt(i))
            WriteNodeRecords(file, *node, i + 1);
    WriteWinklerFaces(file);
    // A thermal run gets no weight records. The scan comes first so that the title does not appear
    // when no variant has a weight; i + 1 keeps a variant's own number when earlier ones are
    // skipped.
    if (kind != AnalysisThermal) {
        bool anyWeight = false;
        for (const CGridLoadVariant* variant : loadVariants)
            anyWeight = anyWeight || (variant != nullptr && variant->weightKind > 0);
        if (anyWeight) {
            WriteSectionTitle(file, "ВЕСОВАЯ НАГРУЗКА");
            for (int i = 0; i < loadVariants.GetCount(); ++i) {
                const CGridLoadVariant* variant = loadVariants.GetAt(i);
                if (variant != nullptr && variant->weightKind > 0)
                    FilePrintf(file, "ACEL,%5d,%G,%G,%G\n", i + 1, static_cast<double>(variant->acceleration.x),
                               static_cast<double>(variant->acceleration.y),
                               static_cast<double>(variant->acceleration.z));
            }
        }
    }
    for (const CBaseFE* element : elements)
        if (element != nullptr)
            element->WriteLoadLines(file);
    for (const CGridNode* node : nodes)
        if (node != nullptr)
            node->WriteLoadLines(file);
    if (constraintEquations.GetCount() > 0) {
        WriteSectionTitle(file, "КИНЕМАТИЧЕСКИЕ УРАВНЕНИЯ");
        for (const CConstraintEq* equation : constraintEquations)
            equation->WriteTextLines(file);
    }
    return CloseChecked(file);
}

void CGridModel::WriteSectionTitle(std::FILE* file, const char* title)
{
    // Both lines start with *, the mark that the column heads of this file carry too, so a new
    // title needs no star of its own.
    FilePrintf(file, "*%s\n*%s\n", std::string(70, '-').c_str(), title);
}

void CGridModel::WriteNodeBlock(std::FILE* file) const
{
    WriteSectionTitle(file, "УЗЛЫ");
    int present = 0;
    for (const CGridNode* node : nodes)
        present += node != nullptr ? 1 : 0;
    // The head gives the slot count and then the number of rows that follow: three slots with one
    // empty give NBLOCK,3,2 and two rows, numbered by slot.
    FilePrintf(file, "NBLOCK,%d,%d\n", nodes.GetCount(), present);
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const CGridNode* node = nodes.GetAt(i);
        if (node == nullptr)
            continue;
        FilePrintf(file, "%5d", i + 1);
        const auto writePoint = [file](const CVector3D& p) {
            WriteExpE(file, 16, 9, p.x);
            WriteExpE(file, 16, 9, p.y);
            WriteExpE(file, 16, 9, p.z);
        };
        writePoint(node->coords);
        // Such a node's row has six values instead of three, and nothing else in the row marks it.
        if (node->hasSecondPosition)
            writePoint(node->secondPosition);
        FilePrintf(file, "\n");
    }
}

void CGridModel::WriteElementBlock(std::FILE* file) const
{
    WriteSectionTitle(file, "ЭЛЕМЕНТЫ");
    int present = 0;
    for (const CBaseFE* element : elements)
        present += element != nullptr ? 1 : 0;
    FilePrintf(file, "EBLOCK,%d,%d\n", elements.GetCount(), present);
    int written = 0;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const CBaseFE* element = elements.GetAt(i);
        if (element == nullptr)
            continue;
        // The column head comes before rows 1, 41, 81 and so on. The count is of written rows, so
        // empty slots do not shift it.
        if (written++ % 40 == 0)
            FilePrintf(file, "*   №    Мат    Сеч    Тип    Key\t Номера узлов\n"
                             "*---|-----|------|------|------|-----|-----|--- ...\n");
        // A kept number that names no section (the model file gives a solid
        // its material's number) would make the reader drop the element.
        const std::int32_t section = GetSection(element->sectionNumber) != nullptr ? element->sectionNumber : 0;
        // The last fixed column is the visibility flag, so what is selected in the model changes
        // this file.
        FilePrintf(file, "%5d %5d  %5d  %5d  %5d", i + 1, element->materialNumber, section, element->typeNumber,
                   element->IsVisible() ? 1 : 0);
        for (std::int32_t n : element->nodeNumbers)
            FilePrintf(file, " %5d", n);
        FilePrintf(file, "\n");
    }
}

void CGridModel::WriteMatrixElements(std::FILE* file) const
{
    if (superElementRefs.GetCount() == 0)
        return;
    WriteSectionTitle(file, "МАТРИЧНЫЕ ЭЛЕМЕНТЫ");
    // Without a document the stem is empty and the files are named by the suffix alone,
    // _MATRIX_1.txt for the first.
    const std::string stem = document != nullptr ? document->PathStem : std::string();
    const std::size_t slash = stem.find_last_of('/');
    const std::string bare = slash == std::string::npos ? stem : stem.substr(slash + 1);
    int k = 0;
    for (const CSuperElementRef* matrix : superElementRefs) {
        ++k;
        FilePrintf(file, "MATRIX,%d,DOFS,%d\n", k, matrix->dofCount);
        FilePrintf(file, "MATRIX,%d,BOUNDS,%d\n", k, matrix->boundaryDofCount);
        FilePrintf(file, "MATRIX,%d,NODE,%d\n", k, static_cast<int>(matrix->nodes.size()));
        // Sixteen numbers go to a line. With 20 nodes the breaks come after i = 15 and i = 19;
        // with 16 both tests hold at i = 15, which still gives one break.
        for (std::size_t i = 0; i < matrix->nodes.size(); ++i) {
            FilePrintf(file, " %5d", matrix->nodes[i]);
            if (i % 16 == 15 || i + 1 == matrix->nodes.size())
                FilePrintf(file, "\n");
        }
        const std::string suffix = "_MATRIX_" + std::to_string(k) + ".txt";
        // The matrix is written under the full stem but named without its folder: the stem
        // work/beam gives the file work/beam_MATRIX_1.txt and the name beam_MATRIX_1.txt, so the
        // record alone does not tell where the file is.
        matrix->WriteMatrixText(stem + suffix);
        FilePrintf(file, "MATRIX %d FILENAME \"%s\"\n", k, (bare + suffix).c_str());
    }
}

void CGridModel::WriteNodeRecords(std::FILE* file, const CGridNode& node, int n)
{
    static const char* const kDofNames[6] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
    // FLT_MAX marks a free direction. A constraint of 0 is a real value and gets its D record, so
    // the test must not be for zero.
    if (node.constraints != nullptr)
        for (int d = 0; d < 6; ++d)
            if (node.constraints->values[d] != FLT_MAX)
                FilePrintf(file, "D,%d,%s,%G\n", n, kDofNames[d], static_cast<double>(node.constraints->values[d]));
    // Shared by stiffnesses, masses and forces, which leave out directions by HasValue and not by
    // FLT_MAX here; a null set writes nothing.
    const auto writeValues = [&](const CNodeDofValues* values, const char* word) {
        if (values != nullptr)
            for (int d = 0; d < 6; ++d)
                if (values->HasValue(d))
                    FilePrintf(file, "%s,%d,%s,%G\n", word, n, kDofNames[d], static_cast<double>(values->values[d]));
    };
    writeValues(node.stiffnesses, "STIFF");
    // Concentrated masses, or a dynamics run would never see them.
    writeValues(node.masses, "MASS");
    writeValues(node.forces, "F");
    if (node.polyharmonicLoad != nullptr)
        node.polyharmonicLoad->WriteTextRecord(file);
}

void CGridModel::WriteWinklerFaces(std::FILE* file) const
{
    bool any = false;
    for (const CBaseFE* element : elements)
        any = any || (element != nullptr && element->winklerList != nullptr);
    if (!any)
        return;
    WriteSectionTitle(file, "ОСНОВАНИЕ ВИНКЛЕРА");
    FilePrintf(file, "*       №    стор      Cf1             Cf2             Cf3            ЛСК\n"
                     "*-------|-----|---------|---------------|---------------|--------------|\n");
    for (int i = 0; i < elements.GetCount(); ++i) {
        const CBaseFE* element = elements.GetAt(i);
        if (element == nullptr || element->winklerList == nullptr)
            continue;
        for (const CAttachRecord* record : element->winklerList->records) {
            // The list is typed for attachments in general; the cast gives null for a record of
            // another kind, which is then skipped.
            const auto* face = dynamic_cast<const CWinklerFace*>(record);
            if (face == nullptr)
                continue;
            FilePrintf(file, "W,%7d,%5d,", i + 1, face->key);
            for (float value : face->values) {
                WriteExpE(file, 16, 9, value);
                FilePrintf(file, ",");
            }
            FilePrintf(file, "%5d\n", face->flag);
        }
    }
}

bool CGridModel::WriteTable5(const std::string& path, int flag) const
{
    return outputMode.WriteTable5File(path, flag != 0);
}
