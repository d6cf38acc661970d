#pragma once
// A component ("Компонента"): a named group of segments, point elements and
// node elements that the user selects, shows or edits together. It refers to
// its members and owns none of them.
#include <cstdint>
#include <cstdio>

#include "Element.h"
#include "ElementList.h"

class TPart : public TElement {
public:
    explicit TPart(TPipeline* pipeline = nullptr);
    ~TPart() override;

    TElement* CreateNew() const override;
    // Members of the copy are plain element records of the members' place.
    TElement* Clone() const override;
    // Nothing changes unless the whole record reads; a name length the file
    // cannot hold is refused with a message.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetKindCode() const override { return 16; }
    bool IsUndefined() const override { return GetName() == nullptr; }
    void SetUndefined() override { ClearName(); }
    // The component name quantity (1593) reads, sets and mixes the name.
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    void MarkValueMixed(const TQuantityInfo* quantity, int index) override;

    static constexpr std::uint32_t NameQuantityId = 1593;

    void ClearName() { SetName(nullptr); }
    void ShowMembers(int mode);
    bool Contains(const TElement* element) const;
    // The members' place records of a clone become this component's own.
    void CopyMembers(const TPart& other);

    TPipeline* GetOwnerPipeline() const { return OwnerPipeline; }
    const TElementList<TElement>& GetMembers() const { return Members; }
    void AddMember(TElement* element) { Members.Append(element); }
    bool RemoveMember(TElement* element) { return Members.Remove(element); }

private:
    void DeleteOwnedRecords();

    TPipeline* OwnerPipeline;
    TElementList<TElement> Members; // not owned, except the records of a clone
    bool OwnsMembers = false;
};
