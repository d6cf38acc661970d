// The binary body of a model in the document and fitting files: a sequence
// of tagged blocks ended by tag -1. A body is read into a model of its own
// and handed over only when the whole of it has been read and linked.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FEElementFactory.h"
#include "FileBlocks.h"
#include "GridModel.h"
#include "ProgressCallback.h"
#include "SectionLoan.h"
#include "RecordIO.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Stores a grid model as tagged blocks and rebuilds one from them. The writer puts out the tables,
// then constraint equations, lists, load variants and the output mode, and closes with the end
// tag; the reader dispatches on whatever tag comes next, so a block may be absent. Reading fills a
// local model, restores its sections, picks its current items, links it and checks it, in that
// order, before its contents are swapped into the caller's model. Faults on the way travel as
// exceptions and end as a false answer with a text. Blocks carry no byte length, so the write and
// read side of a record must change together.
constexpr int kTaggedVersion = 201307;
constexpr int kOwnSectionsVersion = 202412;

// These values stand in the files, so changing one makes existing bodies unreadable. Tags 10 to 14
// are tested as one range by the reader, and 11, 12 and 13 are reached as offsets from
// kTagConstraintsAtModel.
enum : std::int32_t {
    kTagEnd = -1,
    kTagMaterials = 1,
    kTagNodes = 3,
    kTagElementTypes = 4,
    kTagElements = 5,
    kTagNodeTypes = 7,
    kTagSuperElements = 8,
    kTagLoadVariants = 9,
    kTagConstraintsAtModel = 10,
    kTagDampersAtModel = 14,
    kTagExternalNodes = 15,
    kTagComponents = 17,
    kTagOutputMode = 18,
    kTagConstraintEq = 19,
    kTagPolyharmonic = 20,
};

// Every record of a block takes at least one word.
constexpr std::int64_t kMinRecordSize = 4;
// The weight kind and the four load kinds, 5 words of 4 bytes. It serves as a lower bound when a
// count is checked against the file, so a larger value could refuse a valid body.
constexpr std::int64_t kLoadVariantSize = 20;
// A node number and six floats: 4 + 6 * 4 = 28 bytes, exactly what ReadModelLevelRecords takes per
// record.
constexpr std::int64_t kModelDofRecordSize = 28;

// Empty slots are passed over, so the result can be lower than GetCount(); the table block stores
// both numbers.
template <class T>
int PresentCount(const CIndexedPtrArray<T>& table)
{
    int n = 0;
    for (const T* object : table)
        n += object != nullptr ? 1 : 0;
    return n;
}

// Searches in slot order, so the object with the lowest slot wins; null when the table is empty or
// has only empty slots.
template <class T>
T* FirstPresent(const CIndexedPtrArray<T>& table)
{
    for (T* object : table)
        if (object != nullptr)
            return object;
    return nullptr;
}

// The block is written even for an empty table. A table of 5 slots with objects in slots 1 and 3
// gives the tag, 5, 2 and two records; the gaps survive because the size is stored and each record
// carries its own number.
template <class T, class WriteRecord>
void WriteTable(std::FILE* stream, std::int32_t tag, const CIndexedPtrArray<T>& table, WriteRecord write)
{
    WriteRecordInt(stream, tag);
    WriteRecordInt(stream, table.GetCount());
    WriteRecordInt(stream, PresentCount(table));
    for (const T* object : table)
        if (object != nullptr)
            write(*object);
}

// An empty list leaves no trace in the body, not even its tag. Items are dereferenced without a
// test, so the list must not hold null.
template <class T, class WriteRecord>
void WriteList(std::FILE* stream, std::int32_t tag, const CRingList<T>& list, WriteRecord write)
{
    if (list.IsEmpty())
        return;
    WriteRecordInt(stream, tag);
    WriteRecordInt(stream, list.GetCount());
    for (const T* item : list)
        write(*item);
}


// An answer of 0 from the callback asks to stop; without a callback the work goes on.
bool Report(const char* text, std::int32_t total, std::int32_t position)
{
    return ProgressCallback == nullptr || ProgressCallback(nullptr, text, total, position) != 0;
}

// Turns a cancel into an exception, so that it unwinds from inside any record reader to
// ReadBinary, which answers false and leaves its model alone.
void CheckProgress(const char* text, std::int32_t total, std::int32_t position)
{
    if (!Report(text, total, position))
        ThrowText("Прервано по требованию");
}

// The number by which a record places its object.
int BodyObjectNumber(const CStdObject& object) { return object.GetPosition(); }
// Element and node types are placed by typeNumber rather than by position; ReadTable gets the
// right overload from the static type of the object it reads.
int BodyObjectNumber(const CElementType& object) { return object.typeNumber; }
int BodyObjectNumber(const CNodeType& object) { return object.typeNumber; }

// A table block: size, count, then the objects, each placed at its own
// number. A body holds each table once: a second block of a table whose
// objects others already point at is refused.
template <class T, class ReadObject>
void ReadTable(std::FILE* stream, CIndexedPtrArray<T>& table, bool& seen, ReadObject read)
{
    if (seen)
        ThrowText("Повторный блок таблицы в теле модели");
    seen = true;
    const std::int32_t size = ReadRecordInt(stream);
    // The size comes straight from the file and is tested before SetCount lets it drive an
    // allocation.
    if (!TableSizeFitsInFile(stream, size))
        ThrowText("Нарушение дипазона");
    const std::int32_t n = ReadRecordInt(stream);
    // There may be fewer objects than slots but not more, since each needs a slot of its own.
    if (n > size || !CountFitsInFile(stream, n, kMinRecordSize))
        ThrowText("Нарушение дипазона");
    table.DeleteAll();
    table.SetCount(size);
    table.Reserve(n);
    for (std::int32_t k = 1; k <= n; ++k) {
        // The pointer keeps ownership until the table holds the object, so a throw from the range
        // check or from SetAt frees it.
        std::unique_ptr<T> object(read(k, n));
        const int number = BodyObjectNumber(*object);
        // The slot follows from the record's number, not from the loop counter k. With a size of
        // 5, number 4 goes to slot 3, while 0 and 6 are refused.
        if (number < 1 || number > size)
            ThrowText("Нарушение дипазона");
        table.SetAt(number - 1, object.get());
        object.release();
    }
}

// itemSize must be the least a record can take in the file; the check then rejects counts the
// stream cannot hold before anything is reserved or created.
std::int32_t ReadListCount(std::FILE* stream, std::int64_t itemSize)
{
    const std::int32_t count = ReadRecordInt(stream);
    if (!CountFitsInFile(stream, count, itemSize))
        ThrowText("Нарушение дипазона");
    return count;
}

// Appends `count` records read by `read` to the list; a record that fails
// fails the body, for the stream no longer stands at a tag.
template <class T, class Make, class ReadRecord>
void ReadList(std::FILE* stream, CRingList<T>& list, Make make, ReadRecord read)
{
    const std::int32_t count = ReadListCount(stream, kMinRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        // Until it is appended the item belongs to this pointer, so a failed read frees it. Items
        // are added behind those already in the list, so a repeated list block extends it.
        std::unique_ptr<T> item(make());
        if (!read(*item))
            ThrowText("Ошибка при чтении файла!");
        list.Append(item.release());
    }
}

// The default case stands for tag 14: the caller passes only tags from 10 to 14, and the first
// four have cases of their own.
CNodeDofValues* ModelLevelRecord(CGridNode& node, std::int32_t tag)
{
    switch (tag) {
    case kTagConstraintsAtModel:
        return node.GetOrAddConstraints();
    case kTagConstraintsAtModel + 1:
        return node.GetOrAddForces();
    case kTagConstraintsAtModel + 2:
        return node.GetOrAddStiffnesses();
    case kTagConstraintsAtModel + 3:
        return node.GetOrAddMasses();
    default:
        return node.GetOrAddDampers();
    }
}

void ReadModelLevelRecords(std::FILE* stream, CGridModel& model, std::int32_t tag)
{
    const std::int32_t count = ReadListCount(stream, kModelDofRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t number = ReadRecordInt(stream);
        float values[6];
        ReadFileBlock(stream, values, sizeof(values));
        // The records are attached to existing nodes, so the node block must come earlier in the
        // body; before it the table is empty and any number fails here.
        if (number < 1 || number > model.nodes.GetCount())
            ThrowText("Нарушение дипазона");
        CGridNode* node = model.GetNode(number);
        if (node == nullptr)
            ThrowText("Узел отсутствует");
        // The record is created on first use, and the six stored values then overwrite whatever it
        // held.
        CNodeDofValues* record = ModelLevelRecord(*node, tag);
        for (int d = 0; d < 6; ++d)
            record->values[d] = values[d];
    }
}

void ReadLoadVariants(std::FILE* stream, CGridModel& model, int version)
{
    const std::int32_t count = ReadListCount(stream, kLoadVariantSize);
    // Unlike the list blocks, a repeated block of load variants replaces the earlier one.
    model.loadVariants.DeleteAll();
    model.loadVariants.Reserve(count);
    // Variants have no number in the file: their order is their numbering. The table owns them
    // before they are read, so a failed read leaves nothing to free here.
    for (std::int32_t i = 0; i < count; ++i)
        model.loadVariants.Append(new CGridLoadVariant);
    for (CGridLoadVariant* variant : model.loadVariants)
        if (!variant->Read(stream, version))
            ThrowText("Ошибка при чтении файла!");
}

void ReadTaggedBlocks(std::FILE* stream, CGridModel& model, int version)
{
    // Indexed by tag number, for the tables 1, 3, 4, 5 and 7. A table under a tag above 7 needs a
    // longer array.
    bool seen[8] = {};
    for (std::int32_t tag = ReadRecordInt(stream); tag != kTagEnd; tag = ReadRecordInt(stream)) {
        switch (tag) {
        case kTagMaterials:
            CheckProgress("Чтение материалов", 100, 100);
            ReadTable(stream, model.materials, seen[1], [&](std::int32_t, std::int32_t) {
                const std::int32_t code = ReadRecordInt(stream);
                // The code written ahead of the record decides the class, so the object must be
                // made before its own data can be read.
                std::unique_ptr<CMaterial> material(CreateMaterialByCode(code));
                if (material == nullptr)
                    ThrowText("Ошибочный код материала");
                if (!material->ReadBinary(stream, version))
                    ThrowText("Ошибка при чтении материала");
                return material.release();
            });
            break;
        case kTagElementTypes:
            CheckProgress("Чтение типов элементов", 100, 100);
            ReadTable(stream, model.elementTypes, seen[4], [&](std::int32_t, std::int32_t) {
                auto type = std::make_unique<CElementType>(0, &model);
                if (!type->ReadFromStream(stream, version))
                    ThrowText("Ошибка при чтении файла!");
                return type.release();
            });
            break;
        case kTagNodeTypes:
            CheckProgress("Чтение типов узлов", 100, 100);
            ReadTable(stream, model.nodeTypes, seen[7], [&](std::int32_t, std::int32_t) {
                auto type = std::make_unique<CNodeType>(&model);
                if (!type->ReadBinary(stream, version))
                    ThrowText("Ошибка при чтении файла!");
                return type.release();
            });
            break;
        case kTagNodes:
            CheckProgress("Чтение узлов", 0, 0);
            ReadTable(stream, model.nodes, seen[3], [&](std::int32_t k, std::int32_t n) {
                // Reports, and so gives a chance to cancel, at every thousandth node; smaller
                // tables get just the call before the block.
                if (k % 1000 == 0) {
                    std::string text;
                    FormatToString(text, "Чтение узлов (%d из %d)", k, n);
                    CheckProgress(text.c_str(), n, k);
                }
                auto node = std::make_unique<CGridNode>(&model);
                if (!node->ReadFromStream(stream, version))
                    ThrowText("Ошибка при чтении файла!");
                return node.release();
            });
            break;
        case kTagElements:
            CheckProgress("Чтение элементов", 0, 0);
            ReadTable(stream, model.elements, seen[5], [&](std::int32_t k, std::int32_t n) {
                // Reports about ten times per table: 250 elements give a step of 25. Below 10
                // elements n / 10 would be 0, and the first test keeps the remainder from dividing
                // by it.
                if (n >= 10 && k % (n / 10) == 0) {
                    std::string text;
                    FormatToString(text, "Чтение элементов (%d из %d)", k, n);
                    CheckProgress(text.c_str(), n, k);
                }
                const std::int32_t code = ReadRecordInt(stream);
                std::unique_ptr<CBaseFE> element(CreateElementByCode(code));
                if (element == nullptr)
                    ThrowText("Неизвестный маркер");
                // The code is kept so that CheckElementClasses can compare it with the code of the
                // element's type after linking.
                element->ownCode = code;
                element->model = &model;
                if (!element->ReadFromStream(stream, version))
                    ThrowText("Ошибка при чтении файла!");
                // The list of linked elements is not stored in the body and is gathered here
                // again. It points at elements that the element table owns.
                if (element->linkList != nullptr)
                    model.linkedElements.Append(element.get());
                return element.release();
            });
            break;
        // Equations are written one per block, without a count, so this tag may occur many times
        // and each occurrence appends one equation.
        case kTagConstraintEq: {
            auto equation = std::make_unique<CConstraintEq>(&model);
            if (!equation->ReadFromStream(stream))
                ThrowText("Ошибка при чтении файла!");
            model.constraintEquations.Append(equation.release());
            break;
        }
        case kTagSuperElements:
            ReadList(
                stream, model.superElementRefs, [] { return new CSuperElementRef; },
                [&](CSuperElementRef& record) { return record.Read(stream, version); });
            break;
        case kTagPolyharmonic:
            // ReadList expects an answer from its reader; this record's result is not used, so the
            // lambda supplies true and only an exception can fail the block.
            ReadList(
                stream, model.polyharmonicLoads, [] { return new CPolyharmonicLoad; },
                [&](CPolyharmonicLoad& record) {
                    record.ReadBinary(stream, version);
                    return true;
                });
            break;
        case kTagLoadVariants:
            ReadLoadVariants(stream, model, version);
            break;
        case kTagExternalNodes:
            ReadList(
                stream, model.externalNodes, [] { return new CExternalNode; },
                [&](CExternalNode& record) { return record.Read(stream, version); });
            break;
        case kTagComponents:
            ReadList(
                stream, model.components, [&] { return new CGridComponent(&model); },
                [&](CGridComponent& record) { return record.ReadFromStream(stream); });
            break;
        case kTagOutputMode:
            if (!model.outputMode.Read(stream, version))
                ThrowText("Ошибка при чтении файла!");
            break;
        // Nothing is skipped for an unknown tag: the very next word is taken as a tag again.
        default:
            if (tag >= kTagConstraintsAtModel && tag <= kTagDampersAtModel)
                ReadModelLevelRecords(stream, model, tag);
            // Any other tag carries nothing.
            break;
        }
    }
}

// The sections that older bodies kept with their materials become the
// model's sections, numbered like their materials.
void RebuildSectionsFromMaterials(CGridModel& model)
{
    // Both tables get the same length, so a material and its section share a slot; materials
    // without a section leave theirs empty.
    model.sections.SetCount(model.materials.GetCount());
    for (int slot = 0; slot < model.materials.GetCount(); ++slot) {
        CMaterial* material = model.materials.GetAt(slot);
        if (material == nullptr || material->GetOwnSection() == nullptr)
            continue;
        // Ownership passes from the material to the section table. The section found with the
        // material in slot 2 becomes number 3.
        CGridSection* section = material->DetachOwnSection();
        section->SetPosition(slot + 1);
        if (CGridSection* old = model.sections.Detach(slot))
            delete old;
        model.sections.SetAt(slot, section);
    }
}
// An element is written under its type's code and made from it when read
// back, so a type that names another class than the element's own would
// not come back as the same element.
void CheckElementClasses(const CGridModel& model)
{
    // Elements without a type are passed over. The check needs linked elements, because it goes
    // through their type pointers.
    for (const CBaseFE* element : model.elements)
        if (element != nullptr && element->GetElementType() != nullptr &&
            !IsSameElementClass(element->GetElementType()->code, element->ownCode))
            ThrowText("Тип элемента не соответствует элементу");
}
} // namespace

int CGridModel::WriteBinary(std::FILE* stream, int version, TMessageCallback message)
{
    // Nothing is written here, not even an end tag, and the 0 is the same answer as when every
    // section was stored.
    if (version < kTaggedVersion)
        return 0;
    // Must stand before the materials block, whose records carry the sections, and live until the
    // return, which takes its count.
    const CSectionLoan loan(*this, message);
    WriteTable(stream, kTagMaterials, materials, [&](const CMaterial& material) {
        WriteRecordInt(stream, material.GetTypeCode());
        material.WriteBinary(stream, version);
    });
    WriteTable(stream, kTagElementTypes, elementTypes,
               [&](const CElementType& type) { type.WriteToStream(stream, version); });
    WriteTable(stream, kTagNodeTypes, nodeTypes, [&](const CNodeType& type) { type.WriteBinary(stream, version); });
    WriteTable(stream, kTagNodes, nodes, [&](const CGridNode& node) { node.WriteToStream(stream, version); });
    WriteTable(stream, kTagElements, elements, [&](const CBaseFE& element) {
        WriteRecordInt(stream, element.GetTypeCode());
        element.WriteToStream(stream, version);
    });
    for (const CConstraintEq* equation : constraintEquations) {
        WriteRecordInt(stream, kTagConstraintEq);
        equation->WriteToStream(stream);
    }
    WriteList(stream, kTagSuperElements, superElementRefs,
              [&](const CSuperElementRef& record) { record.Write(stream, version); });
    WriteList(stream, kTagPolyharmonic, polyharmonicLoads,
              [&](const CPolyharmonicLoad& record) { record.WriteBinary(stream); });
    if (loadVariants.GetCount() != 0) {
        WriteRecordInt(stream, kTagLoadVariants);
        WriteRecordInt(stream, loadVariants.GetCount());
        // An empty slot is written as a default variant. Leaving it out would move the numbers of
        // all later variants, since the block stores none.
        const CGridLoadVariant empty;
        for (int slot = 0; slot < loadVariants.GetCount(); ++slot) {
            const CGridLoadVariant* variant = loadVariants.GetAt(slot);
            (variant != nullptr ? *variant : empty).Write(stream, version);
        }
    }
    WriteList(stream, kTagExternalNodes, externalNodes,
              [&](const CExternalNode& record) { record.Write(stream, version); });
    WriteList(stream, kTagComponents, components,
              [&](const CGridComponent& record) { record.WriteToStream(stream); });
    WriteRecordInt(stream, kTagOutputMode);
    outputMode.Write(stream, version);
    WriteRecordInt(stream, kTagEnd);
    return loan.unstored;
}

bool CGridModel::ReadBinary(std::FILE* stream, int version, std::string* error)
{
    if (version < kTaggedVersion)
        return ReadLegacyBinary(stream, version, error);
    // Everything is read into this local model, so a fault halfway only discards it. It shares the
    // document of the target.
    CGridModel read(document);
    try {
        ReadTaggedBlocks(stream, read, version);
        read.currentNodeType = FirstPresent(read.nodeTypes);
        // Has to precede both the choice of the current section and the linking, which work on the
        // section table.
        if (version < kOwnSectionsVersion)
            RebuildSectionsFromMaterials(read);
        read.currentMaterial = FirstPresent(read.materials);
        read.currentSection = FirstPresent(read.sections);
        read.currentElementType = FirstPresent(read.elementTypes);
        read.currentLoadVariant = read.loadVariants.GetAt(0);
        // A false answer means the user cancelled; throwing sends it down the same path as a
        // faulty body.
        if (!read.LinkAndNumber())
            ThrowText("Прервано по требованию");
        CheckElementClasses(read);
    } catch (const std::exception& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
    // Reached only after reading, linking and checking have succeeded; from here on the old
    // contents are given up.
    TakeContents(read);
    return true;
}

void CGridModel::TakeContents(CGridModel& other)
{
    // Clearing first means that each swap hands the other model an empty container, so no object
    // ends up with two owners. The title, number, document, counters, origin and axis scale of the
    // other model are not carried over.
    Clear();
    materials.Swap(other.materials);
    sections.Swap(other.sections);
    nodeTypes.Swap(other.nodeTypes);
    elementTypes.Swap(other.elementTypes);
    nodes.Swap(other.nodes);
    elements.Swap(other.elements);
    superElementRefs.Swap(other.superElementRefs);
    loadVariants.Swap(other.loadVariants);
    externalNodes.Swap(other.externalNodes);
    polyharmonicLoads.Swap(other.polyharmonicLoads);
    constraintEquations.Swap(other.constraintEquations);
    components.Swap(other.components);
    renumberGroups.Swap(other.renumberGroups);
    constrainedNodes.Swap(other.constrainedNodes);
    loadedNodes.Swap(other.loadedNodes);
    polyharmonicNodes.Swap(other.polyharmonicNodes);
    springNodes.Swap(other.springNodes);
    massNodes.Swap(other.massNodes);
    damperNodes.Swap(other.damperNodes);
    supportedNodes.Swap(other.supportedNodes);
    linkedElements.Swap(other.linkedElements);
    // Copied rather than swapped, so the other model keeps its output mode.
    outputMode = other.outputMode;
    // The current items point into the tables just swapped; they are set to null in the other
    // model, which no longer owns those objects.
    currentNodeType = std::exchange(other.currentNodeType, nullptr);
    currentElementType = std::exchange(other.currentElementType, nullptr);
    currentMaterial = std::exchange(other.currentMaterial, nullptr);
    currentSection = std::exchange(other.currentSection, nullptr);
    currentLoadVariant = std::exchange(other.currentLoadVariant, nullptr);
    // The objects still point back at the model they were read into, which in ReadBinary is a
    // local about to be destroyed. Any new kind of object with such a back pointer needs a loop
    // here too.
    for (CGridNode* node : nodes)
        if (node != nullptr)
            node->model = this;
    for (CBaseFE* element : elements)
        if (element != nullptr)
            element->model = this;
    for (CElementType* type : elementTypes)
        if (type != nullptr)
            type->model = this;
    for (CNodeType* type : nodeTypes)
        if (type != nullptr)
            type->owner = this;
    // The two lists below are walked without a null test, unlike the tables, which may have empty
    // slots.
    for (CConstraintEq* equation : constraintEquations)
        equation->model = this;
    for (CGridComponent* component : components)
        component->model = this;
}
