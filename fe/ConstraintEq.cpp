/*
 * Keeps a linear constraint between nodal degrees of freedom as a constant and a list of terms,
 * and moves it to and from the binary model file and out as CE text lines. The equation owns its
 * terms but only points to their nodes. Terms come from AddTerm or from the reader, which resolves
 * each node number through the model, so the model must already hold its nodes.
 */
#include "ConstraintEq.h"

#include <cmath>
#include <exception>

#include "GridModel.h"
#include "GridNode.h"
#include "RecordIO.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Bytes per term in the file: node number, degree of freedom and coefficient, 4 each.
constexpr std::int64_t kTermSize = 12;

// The linked node's current position wins over the stored number, so output follows a renumbering;
// an empty slot gives 0.
std::int32_t NodeNumberOf(const CConstraintTerm* term)
{
    if (term == nullptr)
        return 0;
    return term->node != nullptr ? term->node->GetPosition() : term->nodeNumber;
}
} // namespace

const char* DofName(std::int32_t dof)
{
    static const char* const kNames[6] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
    return dof >= 1 && dof <= 6 ? kNames[dof - 1] : "";
}

CConstraintEq::~CConstraintEq()
{
    DeleteTerms();
}

void CConstraintEq::DeleteTerms()
{
    for (CConstraintTerm* term : terms)
        delete term;
    terms.clear();
}

CConstraintTerm* CConstraintEq::AddTerm(CGridNode* node, std::int32_t dof, float coefficient, float eps)
{
    // Terms no larger than eps in size are dropped, so callers must expect null; an eps of 0 drops
    // only exact zeros.
    if (eps >= std::fabs(coefficient))
        return nullptr;
    auto* term = new CConstraintTerm;
    term->node = node;
    term->nodeNumber = node != nullptr ? node->GetPosition() : 0;
    term->dof = dof;
    term->coefficient = coefficient;
    terms.push_back(term);
    return term;
}

CConstraintTerm* CConstraintEq::GetTerm(int i) const
{
    if (i < 0 || i >= GetTermCount())
        ThrowText("Нарушение дипазона");
    return terms[static_cast<std::size_t>(i)];
}

void CConstraintEq::ResizeTerms(int n)
{
    // Zero keeps the present terms, which is why the reader calls DeleteTerms itself before
    // resizing.
    if (n == 0)
        return;
    DeleteTerms();
    terms.assign(static_cast<std::size_t>(n > 0 ? n : 0), nullptr);
}

void CConstraintEq::GetFirstTwoNodes(std::int32_t& first, std::int32_t& second) const
{
    if (GetTermCount() < 2)
        ThrowText("Нарушение дипазона");
    first = NodeNumberOf(terms[0]);
    second = NodeNumberOf(terms[1]);
}

void CConstraintEq::WriteToStream(std::FILE* stream) const
{
    WriteRecordInt(stream, number);
    WriteFileBlock(stream, &constant, 4);
    WriteRecordInt(stream, GetTermCount());
    for (const CConstraintTerm* term : terms) {
        // An empty slot is written as a term of zeros, so the number of terms matches the count
        // already written.
        WriteRecordInt(stream, NodeNumberOf(term));
        WriteRecordInt(stream, term != nullptr ? term->dof : 0);
        const float coefficient = term != nullptr ? term->coefficient : 0.0f;
        WriteFileBlock(stream, &coefficient, 4);
    }
}

bool CConstraintEq::ReadFromStream(std::FILE* stream)
{
    try {
        number = ReadRecordInt(stream);
        ReadFileBlock(stream, &constant, 4);
        const std::int32_t count = ReadRecordInt(stream);
        if (!CountFitsInFile(stream, count, kTermSize))
            return false;
        DeleteTerms();
        ResizeTerms(count);
        // Without a model the limit is 0, so any node number is refused below before the model is
        // dereferenced.
        const int nodeCount = model != nullptr ? model->nodes.GetCount() : 0;
        for (CConstraintTerm*& term : terms) {
            // The term goes straight into its slot, so the list already owns it if a later read
            // throws.
            term = new CConstraintTerm;
            term->nodeNumber = ReadRecordInt(stream);
            term->dof = ReadRecordInt(stream);
            ReadFileBlock(stream, &term->coefficient, 4);
            if (term->nodeNumber < 1 || term->nodeNumber > nodeCount)
                ThrowText("Нарушение дипазона");
            term->node = model->GetNode(term->nodeNumber);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CConstraintEq::WriteTextLines(std::FILE* file) const
{
    FilePrintf(file, "CE,%d,DEFI,%d,%G\n", number, GetTermCount(), static_cast<double>(constant));
    for (const CConstraintTerm* term : terms) {
        if (term == nullptr)
            continue;
        FilePrintf(file, "CE,%d,NODE,%d,%s,%G\n", number, NodeNumberOf(term), DofName(term->dof),
                   static_cast<double>(term->coefficient));
    }
}
