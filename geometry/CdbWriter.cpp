// Printing the ANSYS model as a CDB command file in blocked form.
#include <algorithm>
#include <string>

#include "AnsysModel.h"
#include "NumberFields.h"
#include "TextTools.h"

namespace {

const char* const DofLabels[7] = {"", "UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};

// The range test comes before the lookup, so 4 gives ROTX while 0, 7 or a negative number gives
// the empty label instead of reading outside the table.
const char* DofLabel(std::int32_t dof) { return dof >= 1 && dof <= 6 ? DofLabels[dof] : DofLabels[0]; }

// Fw.d, widened where the value has more integer digits than the field
// holds, so that no value is written as stars.
void WriteFixedField(std::FILE* f, int w, int d, double x)
{
    // A star in the text marks a value that did not fit. The second form relies on printf treating
    // the width as a minimum: 123.5 in an 11,8 field becomes the twelve characters 123.50000000.
    const std::string text = FixedFieldText(w, d, x);
    if (text.find('*') == std::string::npos)
        FilePrintf(f, "%s", text.c_str());
    else
        FilePrintf(f, "%*.*f", w, d, x);
}

// The file's acceleration is that of the frame, the reverse of the load.
double Reversed(float x) { return x == 0.0f ? 0.0 : -double(x); }

// Counts slots, empty ones included, so the result can exceed the number of objects held.
template <class T> std::size_t ArraySize(const std::vector<std::unique_ptr<T>>& array) { return array.size(); }

void WriteHeader(std::FILE* f, const CAnsysModel& m)
{
    FilePrintf(f, "/COM,ANSYS RELEASE 2021 R1 FROM VELTOR\n/PREP7\n/NOPR\n/TITLE,\n");
    // The maxima start at 0, which is what a model without elements prints for MAT, REAL and SECN.
    std::int32_t mat = 0, real = 0, secn = 0;
    for (const auto& e : m.elements)
        if (e) {
            mat = std::max(mat, e->material);
            real = std::max(real, e->real);
            secn = std::max(secn, e->section);
        }
    FilePrintf(f, "NUMOFF,NODE,%9zu\n", ArraySize(m.nodes));
    FilePrintf(f, "NUMOFF,ELEM,%9zu\n", ArraySize(m.elements));
    FilePrintf(f, "NUMOFF,TYPE,%9zu\n", ArraySize(m.elementTypes));
    FilePrintf(f, "NUMOFF,CEQN,%9zu\n", m.equations.size());
    FilePrintf(f, "NUMOFF,CP  ,%9zu\n", m.couplings.size());
    // ANSYS numbers local coordinate systems from 11, so three systems numbered without gaps end
    // at 13, which is 3 + 10.
    FilePrintf(f, "NUMOFF,CSYS,%9zu\n", m.localSystems.size() + 10);
    FilePrintf(f, "NUMOFF,MAT ,%9d\n", mat);
    FilePrintf(f, "NUMOFF,REAL,%9d\n", real);
    FilePrintf(f, "NUMOFF,SECN,%9d\n", secn);
    // A model with no acceleration gets no ACEL line. Reversed keeps a zero component as 0, where
    // a plain negation would print -0.
    if (m.accelX != 0 || m.accelY != 0 || m.accelZ != 0)
        FilePrintf(f, "ACEL, %G, %G, %G,\n", Reversed(m.accelX), Reversed(m.accelY), Reversed(m.accelZ));
    for (const auto& t : m.elementTypes) {
        if (!t)
            continue;
        FilePrintf(f, "ET,%8d,%8d\n", t->number, t->ansysType);
        // The array counts from 0 but KEYOP from 1, so keyopt[2] is written as option 3.
        for (int k = 0; k < 12; ++k)
            if (t->keyopt[k] != 0)
                FilePrintf(f, "KEYOP,%8d,%8d,%8d\n", t->number, k + 1, t->keyopt[k]);
    }
}

void WriteFixedList(std::FILE* f, const char* head, std::int32_t number, std::int32_t kind, const float* values, int n)
{
    FilePrintf(f, "%s%8d,%2d, ", head, number, kind);
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            FilePrintf(f, "    , ");
        WriteFixedField(f, 11, 8, values[k]);
    }
    FilePrintf(f, "\n");
}

// Number and kind are repeated in all three records of a system. The list must hold no empty
// entries, as each pointer is dereferenced directly.
void WriteLocalSystems(std::FILE* f, const CAnsysModel& m)
{
    for (const auto& cs : m.localSystems) {
        const float origin[3] = {cs->x, cs->y, cs->z};
        WriteFixedList(f, "LOCAL,R5.0,LOC,", cs->number, cs->kind, origin, 3);
        WriteFixedList(f, "LOCAL,R5.0,ANG,", cs->number, cs->kind, cs->angles, 3);
        WriteFixedList(f, "LOCAL,R5.0,PRM,", cs->number, cs->kind, cs->parameters, 2);
    }
}

void WriteRealSets(std::FILE* f, const CAnsysModel& m)
{
    if (m.realSets.empty())
        return;
    FilePrintf(f, "RLBLOCK, %zu, %zu, 12,  7\n(2i8,6g16.9)\n(7g16.9)\n", m.realSets.size(), m.realSets.size());
    for (const auto& set : m.realSets) {
        FilePrintf(f, "%8d%8zu", set->number, set->values.size());
        // The set's number and count take 16 columns, the room of one value, which leaves six for
        // the first line. With 15 values the breaks fall before k = 6 and k = 13, giving lines of
        // 6, 7 and 2.
        for (std::size_t k = 0; k < set->values.size(); ++k) {
            // Six on the first line, then seven a line as the header says.
            if (k >= 6 && (k - 6) % 7 == 0)
                FilePrintf(f, "\n");
            WriteGeneral(f, 16, 9, set->values[k]);
        }
        FilePrintf(f, "\n");
    }
}

void WriteNodes(std::FILE* f, const CAnsysModel& m)
{
    FilePrintf(f, "NBLOCK,6,SOLID,\n(3i8,6e16.9)\n");
    for (const auto& n : m.nodes) {
        if (!n)
            continue;
        FilePrintf(f, "%8d%8d%8d", n->number, 0, 0);
        WriteExpE(f, 16, 9, n->x);
        WriteExpE(f, 16, 9, n->y);
        WriteExpE(f, 16, 9, n->z);
        FilePrintf(f, "\n");
    }
    FilePrintf(f, "N,UNBL,LOC,       -1\n");
}

// A row starts with eleven integers, the last being the element number. Empty slots count in the
// header size but give no row; the closing -1 marks the end.
void WriteElements(std::FILE* f, const CAnsysModel& m)
{
    FilePrintf(f, "EBLOCK,19,SOLID,%8zu\n(19i8)\n", m.elements.size());
    for (const auto& e : m.elements) {
        if (!e)
            continue;
        FilePrintf(f, "%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d", e->material, e->type, e->real, e->section, e->esys, 0, 0, 0,
                   e->nodeCount, 0, e->number);
        // Whatever nodeCount says, the loop runs 0 to 20 times: -1 prints no nodes and 25 prints
        // the first twenty.
        const int count = std::clamp(e->nodeCount, 0, 20);
        for (int k = 0; k < count; ++k) {
            // Eleven integers and eight nodes fill the nineteen fields of (19i8), so a 20-node
            // element puts its other twelve nodes on a second line.
            if (k == 8)
                FilePrintf(f, "\n");
            FilePrintf(f, "%8d", e->nodes[k]);
        }
        FilePrintf(f, "\n");
    }
    FilePrintf(f, "%8d\n", -1);
}

void WriteMaterial(std::FILE* f, const CAnsysMaterial& mat)
{
    static const EAnsysProperty written[] = {kEX, kEY, kEZ, kNUXY, kNUYZ, kNUXZ, kALPX, kALPY, kALPZ, kGXY, kGYZ, kGXZ};
    static const char* const mptemp = "MPTEMP,R5.0, 1, 1,  0.00000000\n";
    for (EAnsysProperty p : written) {
        const float value = mat.property[p];
        // EX, NUXY and ALPX are written even when zero. Other listed properties need a value above
        // zero; the negated test also drops a NaN.
        const bool always = p == kEX || p == kNUXY || p == kALPX;
        if (!always && !(value > 0))
            continue;
        if (p != kALPY)
            FilePrintf(f, "%s", mptemp);
        FilePrintf(f, "MPDATA,R5.0, %d, %-4s, %d,1, %G\n", 1, AnsysPropertyLabels[p], mat.number, double(value));
        if (p == kALPY)
            FilePrintf(f, "%s", mptemp);
    }
    // Density bypasses the loop's filter and is written for any value, zero included.
    FilePrintf(f, "%sMPDATA,R5.0, %d, DENS,% d, 1, %G\n", mptemp, 1, mat.number, double(mat.property[kDENS]));
    if (mat.diagramKind == 1)
        return;
    static const char* const labels[] = {"", "", "BISO", "BKIN", "MISO", "MKIN"};
    // Kinds 2 to 5 pick BISO, BKIN, MISO and MKIN; the bounds test keeps other numbers from
    // indexing past the six labels.
    const char* label = mat.diagramKind >= 2 && mat.diagramKind <= 5 ? labels[mat.diagramKind] : "";
    FilePrintf(f, "TB, %s, %d, 1, %zu\n", label, mat.number, mat.points.size());
    if (mat.diagramKind == 4 || mat.diagramKind == 5) {
        for (const CAnsysMaterial::Point& p : mat.points)
            FilePrintf(f, "TBPT,, %G, %G,\n", double(p.x), double(p.y));
    } else {
        FilePrintf(f, "TBDAT,   1,  %G, %G,\n", double(mat.C1), double(mat.C2));
    }
}

// The section type decides how many stored values go into SECDATA; types without a case of their
// own write all of them.
void WriteSection(std::FILE* f, const CAnsysSection& s)
{
    // The words must keep the order of the enumerators from kSecRect to kSecMesh, because subtype
    // - kSecRect is the index.
    static const char* const subtypeWords[] = {"RECT", "QUAD", "CSOL", "CTUB", "CHAN", "I",  "Z",
                                               "L",    "T",    "HATS", "HREC", "ASEC", "MESH"};
    std::size_t count = s.data.size();
    if (s.subtype == kSecShell || (s.kind == 2 && s.subtype == 0)) {
        FilePrintf(f, "SECTYPE,%7d,SHELL,    ,\nSECOFFSET,MID\n", s.number);
        count = 1;
    } else {
        const bool known = s.subtype >= kSecRect && s.subtype <= kSecMesh;
        FilePrintf(f, "SECTYPE,%7d,%s,%s,\nSECOFFSET,CENT\n", s.number, s.kind == 2 ? "SHELL" : "BEAM",
                   known ? subtypeWords[s.subtype - kSecRect] : "");
        if (s.subtype == kSecRect || s.subtype == kSecCtub)
            count = 2;
        else if (s.subtype == kSecCsol)
            count = 1;
        else if (s.subtype == kSecAsec)
            count = 10; // the tenth value carries the sixth section value
    }
    // The count for the type is an upper limit: a RECT section holding one value prints just that
    // one, and a section without data has no SECDATA line.
    count = std::min(count, s.data.size());
    if (count > 0) {
        FilePrintf(f, "SECDATA,");
        for (std::size_t k = 0; k < count; ++k) {
            WriteFixedField(f, 11, 6, s.data[k]);
            FilePrintf(f, ",");
        }
        FilePrintf(f, "\n");
    }
    if (s.layer) {
        FilePrintf(f, "SECBLOCK,%7d\n", s.layer->layerCount);
        WriteFixedField(f, 12, 6, s.layer->thickness);
        FilePrintf(f, ",%10d,", s.layer->material);
        WriteFixedField(f, 12, 6, s.layer->angle);
        FilePrintf(f, ",%10d\n", s.layer->integrationPoints);
    }
    FilePrintf(f, "SECCONTROL,  0.0000    ,  0.0000    ,  0.0000    ,  0.0000    ,  1.0000    ,  1.0000    ,  "
                  "1.0000    ,  1.0000    ,,,,  0.0000\n");
}

// Nodes, dofs and coefficients of an equation are parallel arrays, so the other two must be at
// least as long as nodes.
void WriteEquationsAndCouplings(std::FILE* f, const CAnsysModel& m)
{
    for (const auto& eq : m.equations) {
        FilePrintf(f, "CE,R5.0,DEFI, %5zu, %5d, %G\n", eq->nodes.size(), eq->number, double(eq->constant));
        for (std::size_t k = 0; k < eq->nodes.size(); ++k) {
            // Terms go two to a line. Three terms give 0 and 1 on one line and 2 alone on the
            // next, which the last-index test then ends.
            const bool first = k % 2 == 0;
            FilePrintf(f, first ? "CE,R5.0,NODE, %d, %s, %G," : " %d, %s, %G,", eq->nodes[k], DofLabel(eq->dofs[k]),
                       double(eq->coefficients[k]));
            if (!first || k + 1 == eq->nodes.size())
                FilePrintf(f, "\n");
        }
    }
    for (const auto& cp : m.couplings) {
        FilePrintf(f, "CP,R5.0, %5zu, %5d, %s,", cp->nodes.size(), cp->setNumber, DofLabel(cp->dof));
        for (std::int32_t node : cp->nodes)
            FilePrintf(f, "%5d,", node);
        FilePrintf(f, "\n");
    }
}

// The marker kCdbFree, not zero, means unset, so a displacement fixed at 0 is still written. The
// formats array needs six entries in the order of record.values, each taking one integer.
void WriteDofValues(std::FILE* f, const CAnsysDofValues& record, const char* const* formats)
{
    for (int k = 0; k < 6; ++k) {
        if (record.values[k] == kCdbFree)
            continue;
        FilePrintf(f, formats[k], record.node);
        WriteFixedField(f, 11, 8, record.values[k]);
        FilePrintf(f, ",  0.00000000\n");
    }
}

void WriteLoadBlocks(std::FILE* f, const CAnsysModel& m)
{
    for (const auto& block : m.sfeBlocks) {
        if (const CAnsysSfControl* c = block->control) {
            FilePrintf(f, "SFCONTROL,%10d,%10d,", c->coordinateKind, c->component);
            // Kind 2 writes three real components; other kinds write the first value cut to an
            // integer and two zeros, so both forms fill three fields.
            if (c->coordinateKind == 2) {
                for (int k = 0; k < 3; ++k) {
                    WriteFixedField(f, 7, 4, c->values[k]);
                    FilePrintf(f, "    ,");
                    if (k < 2)
                        FilePrintf(f, " ");
                }
            } else {
                FilePrintf(f, "%10d,%10d,%10d,", int(c->values[0]), 0, 0);
            }
            FilePrintf(f, "%10d,%10d,%10d,%10d\n", c->integers[0], c->integers[1], c->integers[2], c->integers[3]);
        }
        FilePrintf(f, "SFEBLOCK,%d,%s,%9zu,%9zu,0\n%s\n", block->fieldCount, block->label.c_str(), block->entries.size(),
                   block->entries.size(), block->format.c_str());
        for (const auto& e : block->entries) {
            FilePrintf(f, "%9d%4d%4d", e.element, e.face, e.key);
            for (double v : e.values)
                WriteGeneral(f, 16, 9, v);
            FilePrintf(f, "\n");
        }
        FilePrintf(f, "SFE,end,LOC,       -1,\n");
    }
    for (const auto& block : m.bfeBlocks) {
        FilePrintf(f, "BFEBLOCK,%d,%s, %9zu, %9zu,0\n%s\n", block->fieldCount, block->label.c_str(),
                   block->entries.size(), block->entries.size(), block->format.c_str());
        // An entry covers four consecutive locations with one line each: firstLocation 5 yields 5,
        // 6, 7 and 8.
        for (const auto& e : block->entries)
            for (int k = 0; k < 4; ++k) {
                FilePrintf(f, "%9d%9d", e.element, e.firstLocation + k);
                WriteFixedField(f, 16, 9, e.values[k]);
                FilePrintf(f, "\n");
            }
        FilePrintf(f, "BFE,end,LOC,       -1,\n");
    }
    for (const auto& block : m.bfBlocks) {
        FilePrintf(f, "BFBLOCK,%d,%s, %9zu, %9zu,0\n%s\n", block->fieldCount, block->label.c_str(),
                   block->entries.size(), block->entries.size(), block->format.c_str());
        for (const auto& e : block->entries) {
            FilePrintf(f, "%9d", e.node);
            WriteFixedField(f, 16, 9, e.value);
            FilePrintf(f, "\n");
        }
        FilePrintf(f, "BF,end,LOC,       -1,\n");
    }
}

} // namespace

// Definitions go ahead of what refers to them: types, coordinate systems, real sets and nodes come
// before elements, and nodes before couplings, constraints and forces. The stream is left open for
// the caller.
bool CAnsysModel::WriteCdb(std::FILE* stream) const
{
    WriteHeader(stream, *this);
    WriteLocalSystems(stream, *this);
    WriteRealSets(stream, *this);
    WriteNodes(stream, *this);
    WriteElements(stream, *this);
    for (const auto& material : materials)
        WriteMaterial(stream, *material);
    for (const auto& section : sections)
        WriteSection(stream, *section);
    FilePrintf(stream, "CNVTOL,%s   ,  %G    , %G,  %d,  %G\nERESX,NO\n", cnvtolLabel, double(cnvtolValue),
               double(cnvtolToler), cnvtolNorm, double(cnvtolMinref));
    WriteEquationsAndCouplings(stream, *this);
    static const char* const dFormats[] = {"D,%7d,UX  ,", "D,%7d,UY  ,", "D,%7d,UZ  ,",
                                           "D,%7d,ROTX,", "D,%7d,ROTY,", "D,%7d,ROTZ,"};
    static const char* const fFormats[] = {"F,%7d,FX  ,", "F,%d,FY  ,", "F,%7d,FZ  ,",
                                           "F,%7d,MX,",   "F,%7d,MY,",  "F,%7d,MZ,"};
    for (const auto& d : constraints)
        WriteDofValues(stream, *d, dFormats);
    for (const auto& force : forces)
        WriteDofValues(stream, *force, fFormats);
    WriteLoadBlocks(stream, *this);
    // Buffered text may fail to reach the disk only when flushed, so the flush comes first; ferror
    // then also reports a failure from an earlier write.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}
