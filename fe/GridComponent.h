#pragma once
// A named set of nodes (kind 5) or elements (kind 6). Read from a file it
// holds numbers, possibly with ranges, until the model resolves them into
// members when it links itself.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "RingList.h"
#include "StdObject.h"

class CGridModel;

class CGridComponent {
public:
    static constexpr std::int32_t kNodes = 5;
    static constexpr std::int32_t kElements = 6;

    explicit CGridComponent(CGridModel* model = nullptr) : model(model) {}
    CGridComponent(const CGridComponent&) = delete;
    CGridComponent& operator=(const CGridComponent&) = delete;
    virtual ~CGridComponent();

    const char* GetName() const { return name; }
    // A copy; null clears the name.
    void SetName(const char* text);
    // n entries for the importer to fill; a negative n gives none.
    void SetNumberCount(int n);

    // Kind, word, name, then the members' numbers (the waiting numbers while
    // unresolved). The reader answers false on a short or implausible record.
    void WriteToStream(std::FILE* stream) const;
    bool ReadFromStream(std::FILE* stream);

    // A positive entry is one number, a negative one -k the numbers after the
    // previous entry up to k; a number outside the model's table throws
    // "Нарушение дипазона", an empty slot is skipped.
    void ResolveMembers();

    std::int32_t word = 0;
    char* name = nullptr; // owned
    CGridModel* model;
    std::int32_t kind = kElements;
    std::vector<std::int32_t> numbers;
    CRingList<CStdObject> members; // items not owned
};
