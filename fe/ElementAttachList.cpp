/*
 * Stores an element's links or Winkler faces and moves them between memory, binary streams, text
 * model lines and solver tables. Both kinds derive from one record type and sit in one owning
 * list, where dynamic_cast picks out the kind a method handles. Lookups go by key alone, so a list
 * is meant to hold a single kind. Copies and failed reads clear the whole list, and pointers to
 * its records die with that. The owner supplies the nodes for parsing and the element number for
 * the solver lines.
 */
#include "ElementAttachList.h"

#include <cstdlib>
#include <string>

#include "BaseFE.h"
#include "CodeTables.h"
#include "GridNode.h"
#include "FileBlocks.h"
#include "RecordIO.h"
#include "NumberFields.h"
#include "TextTools.h"
#include "TextError.h"

namespace {
constexpr int kWinklerFlagVersion = 201504;
// Must match what CElementLink::ReadFromStream consumes: 16 bytes of head, 24 of offsets, 8 of
// further, 4 of mask and 24 of stiffnesses.
constexpr int kLinkRecordSize = 76;

// Checks the count against the file before any record is allocated, so a corrupt count cannot
// start a huge loop. The readers catch CTextError and turn it into false.
std::int32_t ReadRecordCount(std::FILE* stream, int recordSize)
{
    std::int32_t count = 0;
    ReadFileBlock(stream, &count, 4);
    if (!CountFitsInFile(stream, count, recordSize))
        ThrowText("Ошибка при чтении файла!");
    return count;
}
// Visits the faces in list order and passes over other records, so counting and writing agree on
// which records take part.
template <class F>
void ForEachWinklerFace(const CRingList<CAttachRecord>& records, F f)
{
    for (const CAttachRecord* record : records)
        if (const auto* face = dynamic_cast<const CWinklerFace*>(record))
            f(*face);
}

// The three foundation values, the third turned for a face in local axes.
void WriteWinklerValues(std::FILE* stream, const CWinklerFace& face)
{
    WriteExpE(stream, 10, 3, face.values[0]);
    FilePrintf(stream, " ");
    WriteExpE(stream, 10, 3, face.values[1]);
    FilePrintf(stream, " ");
    // Only the printed value changes sign; the stored one stays as it is.
    WriteExpE(stream, 10, 3, face.flag == 1 ? -face.values[2] : face.values[2]);
}
} // namespace

CElementLink::CElementLink(std::int32_t key, std::int32_t flags) : flags(flags), key(key)
{
    // The member defaults would leave FLT_MAX here, which is what links made by GetOrAddLink start
    // with.
    for (float& s : stiffnesses)
        s = 0.0f;
}

// Leaves the key alone so that a link's data can be copied under another node number; CopyLinks
// sets the key itself.
void CElementLink::Assign(const CElementLink& other)
{
    flags = other.flags;
    tensDigit = other.tensDigit;
    unitsDigit = other.unitsDigit;
    firstOffset = other.firstOffset;
    secondOffset = other.secondOffset;
    further[0] = other.further[0];
    further[1] = other.further[1];
    dofMask = other.dofMask;
    for (int i = 0; i < 6; ++i)
        stiffnesses[i] = other.stiffnesses[i];
}

// With digits 3 and 2 the code is 132 without the elastic flag, 1132 with both flags and 2032 with
// the elastic flag alone. WriteSolverLines picks the lines to write from these ranges.
std::int32_t CElementLink::GetCode() const
{
    std::int32_t code = tensDigit * 10 + unitsDigit;
    if (!HasFlags(kElastic))
        code += 100;
    else if (HasFlags(kRigid))
        code += 1100;
    else
        code += 2000;
    return code;
}

// Only adds bits, so the caller clears flagsByte beforehand. 11132 reduces to 1132, sets both
// flags and answers 1000; 2032 sets the elastic flag only and answers 2000.
std::int32_t CElementLink::DecodeCode(std::uint8_t& flagsByte, std::int32_t code)
{
    // Drops the 10000 that WriteSolverLines adds to every link after an element's first.
    const std::int32_t reduced = code % 10000;
    if (std::abs(reduced % 1000) >= 100)
        flagsByte |= kRigid;
    if (std::abs(reduced) >= 1000)
        flagsByte |= kElastic;
    return reduced / 1000 * 1000;
}

bool CElementLink::IsDofLinked(int dof) const
{
    static constexpr std::int32_t kPlaces[6] = {100000, 10000, 1000, 100, 10, 1};
    if (dof < 1 || dof > 6)
        return false;
    const std::int32_t place = kPlaces[dof - 1];
    // Cutting off the higher digits leaves the wanted one in front, so it is nonzero exactly when
    // the rest reaches its place. For mask 101000, DOF 3 leaves 1000 and is linked, while DOF 2
    // leaves 1000 against 10000 and is not.
    const std::int32_t rest = dof == 1 ? dofMask : dofMask % (place * 10);
    return dof == 6 ? rest != 0 : std::abs(rest) >= place;
}

// A linear search that answers the first record with the key, whatever its kind, or null.
CAttachRecord* CElementAttachList::FindRecord(std::int32_t key) const
{
    for (CAttachRecord* record : records)
        if (record->GetKey() == key)
            return record;
    return nullptr;
}

void CElementAttachList::RemoveRecord(std::int32_t key)
{
    CAttachRecord* record = FindRecord(key);
    if (record == nullptr)
        return;
    // Taken out before it is freed, so the list does not keep a pointer to a deleted record.
    records.Remove(record);
    delete record;
}

// The list owns the returned link. A new one has its key set and no flags.
CElementLink* CElementAttachList::GetOrAddLink(std::int32_t key)
{
    if (auto* found = dynamic_cast<CElementLink*>(FindRecord(key)))
        return found;
    auto* link = new CElementLink;
    link->key = key;
    records.Append(link);
    return link;
}

void CElementAttachList::CopyLinks(const CElementAttachList& source)
{
    // Empties this list first, so the source must be a different list. The links are appended
    // directly, which keeps their order and any duplicate keys; the owner is not copied.
    Clear();
    for (const CAttachRecord* record : source.records) {
        if (const auto* link = dynamic_cast<const CElementLink*>(record)) {
            auto* copy = new CElementLink;
            copy->key = link->key;
            copy->Assign(*link);
            records.Append(copy);
        }
    }
}

void CElementLink::WriteToStream(std::FILE* stream) const
{
    // The key goes fourth, after the flags and digits. ReadFromStream relies on this exact order
    // and on the block sizes.
    const std::int32_t head[4] = {flags, tensDigit, unitsDigit, key};
    WriteFileBlock(stream, head, sizeof(head));
    const float offsets[6] = {firstOffset.x, firstOffset.y, firstOffset.z, secondOffset.x, secondOffset.y, secondOffset.z};
    WriteFileBlock(stream, offsets, sizeof(offsets));
    WriteFileBlock(stream, further, sizeof(further));
    WriteFileBlock(stream, &dofMask, 4);
    WriteFileBlock(stream, stiffnesses, sizeof(stiffnesses));
}

// Fills the fields as the blocks arrive, so a failure midway leaves the link partly read; the list
// reader then discards it.
void CElementLink::ReadFromStream(std::FILE* stream)
{
    std::int32_t head[4];
    ReadFileBlock(stream, head, sizeof(head));
    flags = head[0];
    tensDigit = head[1];
    unitsDigit = head[2];
    key = head[3];
    float offsets[6];
    ReadFileBlock(stream, offsets, sizeof(offsets));
    firstOffset = CVector3D(offsets[0], offsets[1], offsets[2]);
    secondOffset = CVector3D(offsets[3], offsets[4], offsets[5]);
    ReadFileBlock(stream, further, sizeof(further));
    ReadFileBlock(stream, &dofMask, 4);
    ReadFileBlock(stream, stiffnesses, sizeof(stiffnesses));
}

void CElementAttachList::WriteToStream(std::FILE* stream) const
{
    // Counts links rather than using GetCount, so the number matches the records that follow even
    // if the list holds something else.
    std::int32_t count = 0;
    for (const CAttachRecord* record : records)
        if (dynamic_cast<const CElementLink*>(record) != nullptr)
            ++count;
    WriteFileBlock(stream, &count, 4);
    for (const CAttachRecord* record : records)
        if (const auto* link = dynamic_cast<const CElementLink*>(record))
            link->WriteToStream(stream);
}

// Appends to whatever the list already holds. On failure everything goes, including records
// present before the call.
bool CElementAttachList::ReadFromStream(std::FILE* stream)
{
    try {
        const std::int32_t count = ReadRecordCount(stream, kLinkRecordSize);
        for (std::int32_t i = 0; i < count; ++i) {
            auto* link = new CElementLink;
            // Appended before it is read, so that Clear frees it if the read throws.
            records.Append(link);
            link->ReadFromStream(stream);
        }
    } catch (const CTextError&) {
        Clear();
        return false;
    }
    return true;
}

bool CElementAttachList::ParseLinkLine(const char* text)
{
    static const TNameCodeEntry kLinkKeywords[] = {
        {"RIGID", 1},   {"X", 2},       {"Y", 3},       {"Z", 4},       {"DX", 5},      {"DY", 6},
        {"DZ", 7},      {"STIFF1", 8},  {"STIFF2", 9},  {"STIFF3", 10}, {"STIFF4", 11}, {"STIFF5", 12},
        {"STIFF6", 13}, {"H", 14},      {"?", 14},      {nullptr, 0},
    };
    int position = 0;
    std::string token;
    // Every call overwrites and returns the same token, so a result must be converted before the
    // next call. Past the end of the line the token is empty.
    const auto next = [&]() -> std::string& {
        if (!GetNextToken(text, &position, ",", token))
            token.clear();
        return token;
    };
    const int k = TextToInt(next().c_str());
    const CGridNode* node = owner != nullptr ? owner->GetNode(k - 1) : nullptr;
    if (node == nullptr)
        return false;
    // The link is created before the keyword is looked at, so a line with H, ? or an unknown
    // keyword still leaves a link and answers true.
    CElementLink* link = GetOrAddLink(k);
    const std::int32_t code = FindCodeByName(next().c_str(), kLinkKeywords);
    if (code == 1) {
        link->AddFlags(CElementLink::kRigid);
    } else if (code >= 2 && code <= 7) {
        // Maps X and DX to 0, Y and DY to 1, Z and DZ to 2; DY, for instance, has code 6 and gives
        // (6-2)%3=1.
        const int axis = (code - 2) % 3;
        // Two separate statements fix the order in which the tokens are taken: first end, then
        // second.
        const float a = static_cast<float>(TextToDouble(next().c_str()));
        const float b = static_cast<float>(TextToDouble(next().c_str()));
        if (code <= 4) {
            // X, Y and Z give absolute coordinates, stored relative to the node: 2.5 for a node at
            // 2.0 becomes 0.5. DX, DY and DZ are offsets already and are stored unchanged.
            link->firstOffset[axis] = a - node->coords[axis];
            link->secondOffset[axis] = node->hasSecondPosition ? b - node->secondPosition[axis] : b;
        } else {
            link->firstOffset[axis] = a;
            link->secondOffset[axis] = b;
        }
    } else if (code >= 8 && code <= 13) {
        // Any STIFF keyword makes the link elastic. It sets one stiffness, STIFF1 at index 0; the
        // others keep their values.
        link->AddFlags(CElementLink::kElastic);
        link->stiffnesses[code - 8] = static_cast<float>(TextToDouble(next().c_str()));
    }
    return true;
}

void CElementAttachList::WriteSolverLines(std::FILE* file) const
{
    const int element = owner != nullptr ? owner->GetPosition() : 0;
    bool first = true;
    for (const CAttachRecord* record : records) {
        const auto* link = dynamic_cast<const CElementLink*>(record);
        if (link == nullptr)
            continue;
        const std::int32_t code = link->GetCode();
        FilePrintf(file, " %4d\n", element);
        // The first link carries its plain code and later ones 10000 more, so 1132 becomes 11132.
        // Skipped records do not use up the first place.
        FilePrintf(file, " %4d %4d %4d\n", 1, first ? code : code + 10000, link->key);
        first = false;
        // Code 132 gets the offset line only, 1132 both lines, and 2032 only the mask and
        // stiffness line.
        if (code < 2000 || code > 2999) {
            FilePrintf(file, "%d ", 123456);
            const float values[8] = {link->firstOffset.x,  link->firstOffset.y,  link->firstOffset.z,
                                     link->secondOffset.x, link->secondOffset.y, link->secondOffset.z,
                                     link->further[0],     link->further[1]};
            for (float v : values)
                WriteFixed(file, 10, 5, v);
            FilePrintf(file, "\n");
        }
        if (code >= 1000) {
            FilePrintf(file, "%10d", link->dofMask);
            for (float v : link->stiffnesses)
                WriteExpE(file, 10, 3, v);
            FilePrintf(file, "\n");
        }
    }
}

CWinklerFace* CElementAttachList::GetOrAddWinklerFace(std::int32_t key)
{
    if (auto* found = dynamic_cast<CWinklerFace*>(FindRecord(key)))
        return found;
    auto* face = new CWinklerFace(key);
    records.Append(face);
    return face;
}

// Faces go through GetOrAddWinklerFace, so faces sharing a key merge and the last one's values
// win, unlike in CopyLinks. The source must be another list, as this one is cleared first.
void CElementAttachList::CopyWinklerFaces(const CElementAttachList& other)
{
    Clear();
    ForEachWinklerFace(other.records, [this](const CWinklerFace& face) {
        CWinklerFace* mine = GetOrAddWinklerFace(face.key);
        for (int i = 0; i < 3; ++i)
            mine->values[i] = face.values[i];
        mine->flag = face.flag;
    });
}

void CElementAttachList::WriteWinklerFaces(std::FILE* stream, int version) const
{
    std::int32_t count = 0;
    ForEachWinklerFace(records, [&](const CWinklerFace&) { ++count; });
    WriteFileBlock(stream, &count, 4);
    ForEachWinklerFace(records, [&](const CWinklerFace& face) {
        WriteFileBlock(stream, face.values, sizeof(face.values));
        WriteFileBlock(stream, &face.key, 4);
        // Older versions have no place for the flag, so it is lost there and stays 0 when read
        // back. Reader and writer must be given the same version.
        if (version > kWinklerFlagVersion)
            WriteFileBlock(stream, &face.flag, 4);
    });
}

bool CElementAttachList::ReadWinklerFaces(std::FILE* stream, int version)
{
    try {
        // Three floats and the key take 16 bytes, the flag another 4.
        const std::int32_t count = ReadRecordCount(stream, version > kWinklerFlagVersion ? 20 : 16);
        for (std::int32_t i = 0; i < count; ++i) {
            auto* face = new CWinklerFace(0);
            // In the list before the reads, so a throw cannot leak it.
            records.Append(face);
            ReadFileBlock(stream, face->values, sizeof(face->values));
            ReadFileBlock(stream, &face->key, 4);
            if (version > kWinklerFlagVersion)
                ReadFileBlock(stream, &face->flag, 4);
        }
    } catch (const CTextError&) {
        Clear();
        return false;
    }
    return true;
}

// Tests the signed key, so zero and negative keys fall into neither count. CountSideFaces and
// CountEndFaces go by magnitude: keys 1, -2 and 5 give one side here but two there, and one end in
// both.
void CElementAttachList::CountWinklerFaces(int& sides, int& ends) const
{
    sides = 0;
    ends = 0;
    ForEachWinklerFace(records, [&](const CWinklerFace& face) {
        if (face.key == 1 || face.key == 2)
            ++sides;
        else if (face.key > 2)
            ++ends;
    });
}

int CElementAttachList::CountSideFaces() const
{
    int count = 0;
    // Each comparison result adds 0 or 1.
    ForEachWinklerFace(records, [&](const CWinklerFace& face) { count += std::abs(face.key) == 1 || std::abs(face.key) == 2; });
    return count;
}

int CElementAttachList::CountEndFaces() const
{
    int count = 0;
    ForEachWinklerFace(records, [&](const CWinklerFace& face) { count += std::abs(face.key) > 2; });
    return count;
}

// Each face ends its row of values and then starts the next line with the element number, so the
// following face's values continue that line. The final newline closes the last one; with no faces
// nothing is written.
void CElementAttachList::WriteSideFaceLines(std::FILE* stream) const
{
    const int element = owner != nullptr ? owner->GetPosition() : 0;
    int written = 0;
    ForEachWinklerFace(records, [&](const CWinklerFace& face) {
        if (std::abs(face.key) > 2)
            return;
        // After every sixteen faces the element number stays alone on its line and the values
        // begin on a fresh one.
        if (written > 0 && written % 16 == 0)
            FilePrintf(stream, "\n");
        WriteWinklerValues(stream, face);
        FilePrintf(stream, " ");
        WriteExpE(stream, 10, 3, face.key == 1 ? -1.0 : 1.0);
        FilePrintf(stream, "\n");
        FilePrintf(stream, " %4d", element);
        ++written;
    });
    if (written > 0)
        FilePrintf(stream, "\n");
}

// Negative keys are left out here, although CountEndFaces includes those below -2.
void CElementAttachList::WriteEndFaceLines(std::FILE* stream) const
{
    const int element = owner != nullptr ? owner->GetPosition() : 0;
    ForEachWinklerFace(records, [&](const CWinklerFace& face) {
        if (face.key < 3)
            return;
        WriteWinklerValues(stream, face);
        FilePrintf(stream, "\n");
        // Keys 3 to 6 become face numbers 1 to 4, so key 5 prints 3. Higher keys write their
        // values without an element line.
        if (face.key <= 6)
            FilePrintf(stream, " %4d %4d\n", element, face.key - 2);
    });
}
