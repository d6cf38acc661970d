/*
 * Keeps a named set of nodes or elements and moves it to and from the binary model file. A set
 * just read holds plain numbers; ResolveMembers turns them into member pointers once the model's
 * tables are filled, and drops the numbers. Writing takes whichever form the set is in, so a
 * resolved set goes out with its ranges spelled out as single numbers.
 */
#include "GridComponent.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "BaseFE.h"
#include "GridModel.h"
#include "RecordIO.h"
#include "TextError.h"

CGridComponent::~CGridComponent()
{
    delete[] name;
}

void CGridComponent::SetName(const char* text)
{
    // The copy is made before the old name is freed, so the text may be the component's own name,
    // and a failed allocation leaves the old name in place.
    char* copy = nullptr;
    if (text != nullptr) {
        const std::size_t length = std::strlen(text);
        copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
    }
    delete[] name;
    name = copy;
}

void CGridComponent::SetNumberCount(int n)
{
    // Earlier entries are discarded. The new ones are 0, which ResolveMembers passes over, so an
    // entry left unfilled adds no member.
    numbers.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0);
}

void CGridComponent::WriteToStream(std::FILE* stream) const
{
    WriteRecordInt(stream, kind);
    WriteRecordInt(stream, word);
    const std::int32_t length = name != nullptr ? static_cast<std::int32_t>(std::strlen(name)) : 0;
    WriteRecordInt(stream, length);
    // The name goes out without its terminator; the reader adds one.
    WriteFileBlock(stream, name, static_cast<std::size_t>(length));
    if (members.IsEmpty()) {
        WriteRecordInt(stream, static_cast<std::int32_t>(numbers.size()));
        WriteFileBlock(stream, numbers.data(), numbers.size() * 4);
        return;
    }
    WriteRecordInt(stream, members.GetCount());
    for (const CStdObject* member : members)
        WriteRecordInt(stream, member->GetPosition());
}

bool CGridComponent::ReadFromStream(std::FILE* stream)
{
    try {
        const std::int32_t newKind = ReadRecordInt(stream);
        const std::int32_t newWord = ReadRecordInt(stream);
        const std::int32_t length = ReadRecordInt(stream);
        // The length is checked against the file before the array is allocated, as is the number
        // count below.
        if (!CountFitsInFile(stream, length, 1))
            return false;
        std::unique_ptr<char[]> newName;
        if (length > 0) {
            newName.reset(new char[static_cast<std::size_t>(length) + 1]);
            ReadFileBlock(stream, newName.get(), static_cast<std::size_t>(length));
            newName[static_cast<std::size_t>(length)] = '\0';
        }
        const std::int32_t count = ReadRecordInt(stream);
        if (!CountFitsInFile(stream, count, 4))
            return false;
        std::vector<std::int32_t> newNumbers(static_cast<std::size_t>(count));
        ReadFileBlock(stream, newNumbers.data(), newNumbers.size() * 4);
        // The fields change only after the whole record has been read, so a failed read leaves the
        // component as it was.
        kind = newKind;
        word = newWord;
        delete[] name;
        name = newName.release();
        numbers = std::move(newNumbers);
        // The old members would take precedence over the new numbers when writing.
        members.Clear();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CGridComponent::ResolveMembers()
{
    const bool elements = kind == kElements;
    const int count = model == nullptr ? 0 : elements ? model->elements.GetCount() : model->nodes.GetCount();
    std::int64_t previous = 0;
    for (const std::int32_t entry : numbers) {
        // The 64-bit magnitude also holds that of the lowest 32-bit value, which has no positive
        // 32-bit counterpart.
        const std::int64_t end = std::llabs(static_cast<std::int64_t>(entry));
        // Entries 3, -6, 9 give 3, then 4 to 6, then 9. A negative entry at the start, or after a
        // 0, counts from 1; one whose end lies before its begin adds nothing.
        const std::int64_t begin = entry > 0 ? end : previous + 1;
        previous = end;
        if (entry == 0 || (kind != kElements && kind != kNodes))
            continue;
        for (std::int64_t j = begin; j <= end; ++j) {
            // Without a model the count is 0, so a number to be resolved throws.
            if (j < 1 || j > count)
                ThrowText("Нарушение дипазона");
            CStdObject* member = elements ? static_cast<CStdObject*>(model->GetElement(static_cast<int>(j)))
                                          : static_cast<CStdObject*>(model->GetNode(static_cast<int>(j)));
            if (member != nullptr)
                members.Append(member);
        }
    }
    numbers.clear();
    numbers.shrink_to_fit();
}
