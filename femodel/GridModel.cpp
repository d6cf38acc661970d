/*
 * Keeps the tables of one finite-element model and the numbers of the entries in them. Positions
 * start at 1, so entry n lies at index n - 1. The Add methods append an object, link it to the
 * model where it needs that and, for types, materials and sections, make it the current one. Clear
 * empties the tables and resets those current pointers, and the destructor relies on it. Lookups
 * go either by position or by an entry's own number, which are separate values.
 */
#include "GridModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TextError.h"

CGridModel::CGridModel(TGridDoc* document) : document(document) {}

CGridModel::~CGridModel()
{
    Clear();
}

void CGridModel::Clear()
{
    // A null title frees the text and leaves none.
    SetTitle(nullptr);
    materials.DeleteAll();
    sections.DeleteAll();
    nodeTypes.DeleteAll();
    elementTypes.DeleteAll();
    nodes.DeleteAll();
    elements.DeleteAll();
    superElementRefs.DeleteItems();
    loadVariants.DeleteAll();
    externalNodes.DeleteItems();
    polyharmonicLoads.DeleteItems();
    constraintEquations.DeleteItems();
    components.DeleteItems();
    renumberGroups.DeleteItems();
    constrainedNodes.Clear();
    loadedNodes.Clear();
    polyharmonicNodes.Clear();
    springNodes.Clear();
    massNodes.Clear();
    damperNodes.Clear();
    supportedNodes.Clear();
    linkedElements.Clear();
    // The current pointers refer to entries of the tables deleted above and must not outlive them.
    currentNodeType = nullptr;
    currentElementType = nullptr;
    currentMaterial = nullptr;
    currentSection = nullptr;
    currentLoadVariant = nullptr;
}

void CGridModel::SetTitle(const char* text)
{
    // The copy is made before the old text is freed, so the model's own title may be passed in.
    char* copy = nullptr;
    if (text != nullptr) {
        const std::size_t length = std::strlen(text);
        copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
    }
    delete[] title;
    title = copy;
}

// Returns the position, 1 for the first material. A null entry also takes a place in the table and
// leaves no current material.
int CGridModel::AddMaterial(CMaterial* material)
{
    const int n = materials.Append(material) + 1;
    if (material != nullptr)
        material->SetPosition(n);
    currentMaterial = material;
    return n;
}

int CGridModel::AddSection(CGridSection* section)
{
    const int n = sections.Append(section) + 1;
    if (section == nullptr)
        return 0;
    section->SetPosition(n);
    currentSection = section;
    return n;
}

int CGridModel::AddNodeType(CNodeType* type)
{
    const int n = nodeTypes.Append(type) + 1;
    if (type != nullptr) {
        type->owner = this;
        type->typeNumber = n;
    }
    currentNodeType = type;
    return n;
}

int CGridModel::AddElementType(CElementType* type)
{
    const int n = elementTypes.Append(type) + 1;
    if (type != nullptr) {
        type->model = this;
        type->typeNumber = n;
    }
    currentElementType = type;
    return n;
}

int CGridModel::AddNode(CGridNode* node)
{
    const int n = nodes.Append(node) + 1;
    if (node != nullptr) {
        node->model = this;
        node->SetPosition(n);
    }
    return n;
}

int CGridModel::AddElement(CBaseFE* element)
{
    const int n = elements.Append(element) + 1;
    if (element != nullptr) {
        element->model = this;
        element->SetPosition(n);
    }
    return n;
}

// Number 0 asks for a new node at the end of the table. Any other number returns the node already
// there, or puts a new one at exactly that position; a negative number throws.
CGridNode* CGridModel::GetOrCreateNode(int number)
{
    if (number == 0) {
        auto* node = new CGridNode(this);
        AddNode(node);
        return node;
    }
    if (CGridNode* found = GetNode(number))
        return found;
    if (number < 0)
        ThrowText("Отрицательный индекс");
    auto* node = new CGridNode(this);
    node->SetPosition(number);
    nodes.SetAt(number - 1, node);
    return node;
}

// Throws for a missing element, so the caller needs no null test.
CBaseFE* CGridModel::GetElementChecked(int number) const
{
    CBaseFE* element = GetElement(number);
    if (element == nullptr)
        ThrowText("Нарушение дипазона");
    return element;
}

// Searches by the node's own number, not its position. The scan is linear, and the first match
// wins if a number occurs twice.
CGridNode* CGridModel::FindNodeById(std::int32_t id) const
{
    for (CGridNode* node : nodes)
        if (node != nullptr && node->GetNumber() == id)
            return node;
    return nullptr;
}

CBaseFE* CGridModel::FindElementById(std::int32_t id) const
{
    for (CBaseFE* element : elements)
        if (element != nullptr && element->GetNumber() == id)
            return element;
    return nullptr;
}

CBaseFE* CGridModel::FindLinkedElement(int number) const
{
    // Here the element's position is compared, unlike in FindElementById.
    for (CBaseFE* element : linkedElements)
        if (element->GetPosition() == number)
            return element;
    return nullptr;
}

// Takes the largest position stored in the nodes, not the length of the table, which may contain
// empty places. Without nodes the result is 0.
int CGridModel::MaxNodeNumber() const
{
    int largest = 0;
    for (const CGridNode* node : nodes)
        if (node != nullptr)
            largest = std::max(largest, static_cast<int>(node->GetPosition()));
    return largest;
}

// Numbers the elements without gaps. Empty places get no number, so after one of them an element's
// position is smaller than its index plus one.
void CGridModel::RenumberElements()
{
    int n = 0;
    for (CBaseFE* element : elements)
        if (element != nullptr)
            element->SetPosition(++n);
}

// Spreads the materials over a scale of 0 to 200, divided into five bands of 40, from magenta
// through blue, cyan, green and yellow to red. Six materials are 40 apart and get exactly these
// six colours. From 16 materials on, 15 colours are used in turn.
void CGridModel::AssignMaterialColours()
{
    const int n = materials.GetCount();
    const int k = n < 16 ? n : 15;
    // A single material has no interval to divide, so the step stays 0 and it becomes magenta.
    const float step = k >= 2 ? 200.0f / static_cast<float>(k - 1) : 0.0f;
    float j = 0.0f;
    for (CMaterial* material : materials) {
        if (material == nullptr)
            continue;
        const float h = j * step;
        const int band = static_cast<int>(h / 40.0f + 1.0f);
        // The place within the band, scaled to 0 to 255. For h = 20 it is 127.5, and band 1 gives
        // red 127, green 0 and blue 255.
        const float t = std::fmod(h, 40.0f) * 255.0f / 40.0f;
        float r = 255.0f, g = 0.0f, b = 0.0f;
        switch (band) {
        case 1:
            r = 255.0f - t, g = 0.0f, b = 255.0f;
            break;
        case 2:
            r = 0.0f, g = t, b = 255.0f;
            break;
        case 3:
            r = 0.0f, g = 255.0f, b = 255.0f - t;
            break;
        case 4:
            r = t, g = 255.0f, b = 0.0f;
            break;
        case 5:
            r = 255.0f, g = 255.0f - t, b = 0.0f;
            break;
        // The end of the scale, h = 200, falls into band 6 and keeps the red set above.
        default:
            break;
        }
        // Red lies in the lowest byte, then green, then blue.
        material->colour = static_cast<int>(r) | (static_cast<int>(g) << 8) | (static_cast<int>(b) << 16);
        j = static_cast<float>(static_cast<int>(std::fmod(j + 1.0f, static_cast<float>(k))));
    }
}

// A first of 0 turns the whole table. The two bounds may come in either order, and empty places
// are skipped.
void CGridModel::TurnElements(int first, int last)
{
    const int count = elements.GetCount();
    int a = 0, b = count;
    if (first != 0) {
        a = std::min(first, last);
        b = std::max(first, last);
    }
    for (int p = a + 1; p <= b && p <= count; ++p)
        if (CBaseFE* element = elements.GetAt(p - 1))
            element->Invert();
}

float PointDistance(const CVector3D& a, const CVector3D& b)
{
    return (a - b).Length();
}

// Only ever enlarges the table; a smaller n changes nothing. The limit is tested first, so an
// excessive number throws before memory is taken.
void CGridModel::GrowNodeArray(int n)
{
    if (n > kMaxGrownTableSize)
        ThrowText("Нарушение дипазона");
    if (n > nodes.GetCount())
        nodes.SetCount(n);
}

void CGridModel::GrowElementArray(int n)
{
    if (n > kMaxGrownTableSize)
        ThrowText("Нарушение дипазона");
    if (n > elements.GetCount())
        elements.SetCount(n);
}
