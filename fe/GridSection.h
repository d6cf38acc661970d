#pragma once
// Cross-section record: a kind (0 ASEC, 1 RECT, 2 CTUBE, 3 CSOLID, 100 SHELL)
// and fourteen data words. Its number in the model is the base's position word.
#include <cstdint>
#include <cstdio>

#include "StdObject.h"

class CGridSection : public CStdObject {
public:
    static constexpr std::int32_t kAsec = 0;
    static constexpr std::int32_t kRect = 1;
    static constexpr std::int32_t kTube = 2;
    static constexpr std::int32_t kSolid = 3;
    static constexpr std::int32_t kShell = 100;

    // Data words by keyword (the keyword's code less 2).
    enum Word { THICK, F, JX, JY, JP, KX, KY, ANGLE, A, B, R, S, kSpare1, kSpare2 };
    // Data word of the thickness (keyword THICK).
    static constexpr int kThickWord = THICK;

    explicit CGridSection(std::int32_t kind = kShell) : kind(kind) {}

    // Upper-cases a copy of the name; null for a name that is no kind.
    static CGridSection* CreateByKindName(const char* name);

    CGridSection* CreateNew() const override { return new CGridSection(kShell); }
    CGridSection* Clone() const override
    {
        auto* copy = new CGridSection(kind);
        copy->SetNumber(GetNumber());
        copy->SetPosition(GetPosition());
        for (int i = 0; i < 14; ++i)
            copy->data[i] = data[i];
        return copy;
    }

    // Number, kind, then the words of the kind; the reader answers false on
    // any failure.
    virtual void WriteToStream(std::FILE* stream) const;
    virtual bool ReadFromStream(std::FILE* stream);
    virtual int ReservedAnswer() const { return 0; }
    virtual void ReservedFirst() {}
    virtual void ReservedSecond() {}

    // The section's SECTYPE and SECDATA lines of the text model file.
    void WriteTextLines(std::FILE* file) const;
    // The values of a SECDATA line into the words of the kind.
    void ParseSecData(const char* line);
    // False for TYPE, the help words and unknown names.
    bool SetValueByName(const char* name, float value);

    bool IsShellSection() const { return kind == kShell; }
    bool IsBeamSection() const { return kind != kShell; }
    // The number only when this one has none, then kind and all words.
    void Assign(const CGridSection& other);
    // The words the kind uses; other kinds count as equal.
    bool IsEqual(const CGridSection& other) const;
    bool IsDifferent(const CGridSection& other) const { return !IsEqual(other); }

    float GetThickness() const { return data[kThickWord]; }

    std::int32_t kind;
    float data[14] = {};
};

// The data words a kind keeps in the binary record and reads from SECDATA,
// in their order; null for a kind that keeps none.
const int* SectionWordsOfKind(std::int32_t kind, int& count);
