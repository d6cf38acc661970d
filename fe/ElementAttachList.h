#pragma once
// The two optional keyed lists of an element: its links (one per tied node,
// keyed by the 1-based local node number) and its Winkler faces (keyed by
// the face number). Records are owned by the list.
#include <cfloat>
#include <cstdint>
#include <cstdio>

#include "RingList.h"
#include "Vector3D.h"

class CBaseFE;

class CAttachRecord {
public:
    CAttachRecord() = default;
    CAttachRecord(const CAttachRecord&) = delete;
    CAttachRecord& operator=(const CAttachRecord&) = delete;
    virtual ~CAttachRecord() = default;
    virtual std::int32_t GetKey() const = 0;
};

class CElementLink : public CAttachRecord {
public:
    CElementLink() = default;
    // Every other field 0, stiffnesses included.
    CElementLink(std::int32_t key, std::int32_t flags);

    std::int32_t GetKey() const override { return key; }
    // Every field but the key.
    void Assign(const CElementLink& other);

    static constexpr std::int32_t kRigid = 1;
    static constexpr std::int32_t kElastic = 2;
    void SetFlags(std::int32_t word) { flags = word; }
    void AddFlags(std::int32_t bits) { flags |= bits; }
    bool HasFlags(std::int32_t bits) const { return (flags & bits) != 0; }
    // The digits, plus 100 without the elastic flag, 1100 with both flags,
    // 2000 with the elastic flag alone.
    std::int32_t GetCode() const;
    // The code modulo 10000: its hundreds set the rigid flag, its thousands
    // the elastic one; answers the thousands.
    static std::int32_t DecodeCode(std::uint8_t& flagsByte, std::int32_t code);
    // dof 1..6 (UX..ROTZ): its decimal digit of the mask is not zero.
    bool IsDofLinked(int dof) const;

    // The 76 bytes of the record: thirteen words, then the six stiffnesses.
    void WriteToStream(std::FILE* stream) const;
    void ReadFromStream(std::FILE* stream);

    std::int32_t flags = 0; // 1 rigid, 2 elastic
    std::int32_t tensDigit = 0;
    std::int32_t unitsDigit = 0;
    std::int32_t key = 0;
    CVector3D firstOffset;
    CVector3D secondOffset;
    float further[2] = {0.0f, 0.0f};
    std::int32_t dofMask = 0;
    float stiffnesses[6] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
};

class CWinklerFace : public CAttachRecord {
public:
    explicit CWinklerFace(std::int32_t key = 0) : key(key) {}
    std::int32_t GetKey() const override { return key; }

    float values[3] = {0.0f, 0.0f, 0.0f};
    std::int32_t key;
    std::int32_t flag = 0; // 1: the third value is written negated
};

class CElementAttachList {
public:
    explicit CElementAttachList(CBaseFE* owner = nullptr) : owner(owner) {}
    CElementAttachList(const CElementAttachList&) = delete;
    CElementAttachList& operator=(const CElementAttachList&) = delete;
    ~CElementAttachList() { Clear(); }

    int GetCount() const { return records.GetCount(); }
    CAttachRecord* FindRecord(std::int32_t key) const;
    void RemoveRecord(std::int32_t key);
    void Clear() { records.DeleteItems(); }

    CElementLink* GetOrAddLink(std::int32_t key);
    void CopyLinks(const CElementAttachList& source);
    // Count, then each link's record; a failed read empties the list.
    void WriteToStream(std::FILE* stream) const;
    bool ReadFromStream(std::FILE* stream);
    // One link line of the text model file after its keyword and element
    // number; false when the owner has no node at the local number.
    bool ParseLinkLine(const char* text);
    // The owner's lines of solver table 2.4, one group per link.
    void WriteSolverLines(std::FILE* file) const;

    CWinklerFace* GetOrAddWinklerFace(std::int32_t key);
    void RemoveWinklerFace(std::int32_t key) { RemoveRecord(key); }
    // Keys 1 and 2 are side faces, keys above 2 end faces.
    void CountWinklerFaces(int& sides, int& ends) const;
    int CountSideFaces() const;
    int CountEndFaces() const;
    // The owner element's rows of solver tables 2.6 and 2.7.
    void WriteSideFaceLines(std::FILE* stream) const;
    void WriteEndFaceLines(std::FILE* stream) const;
    void CopyWinklerFaces(const CElementAttachList& other);
    // Count, then three values and the key, and the flag after 201504.
    void WriteWinklerFaces(std::FILE* stream, int version) const;
    bool ReadWinklerFaces(std::FILE* stream, int version);

    CBaseFE* owner;
    CRingList<CAttachRecord> records;
};
