#pragma once
// Base of every object of the pipeline model: runs, nodes, section points,
// segments, tees, point elements, supports, soils, load variants, components
// and layout grids. It adds the element's place in the model and the fixed set
// of operations through which documents, views, pages and files treat every
// element alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "StdObject.h"
#include "Vector3D.h"

class TPipeline;
class TSection;
class TNode;
class TSuperElement;
class TSegment;
class TUndoRecord;
struct TQuantityInfo;

class TElement : public CStdObject {
public:
    // Takes CurrentPipeline as owner.
    TElement();
    ~TElement() override;

    // Slots 2 to 10: the model object base.
    TElement* CreateNew() const override;
    TElement* Clone() const override;
    // Asked of the section or node the element hangs on, else its own flag.
    bool IsVisible() const override;
    void SetVisible(bool value) override;
    bool IsSelected() const override;
    void SetSelectedFlag(bool value) override;
    CVector3D GetColor() const override;
    CVector3D GetDisplayColor(bool highlighted) const override;

    // Slots 11, 12: the project-file record (version = release of the file).
    virtual bool ReadFromStream(std::FILE* file, int version);
    virtual void WriteToStream(std::FILE* file, int version) const;

    // Slots 13 to 15: the value block for clipboard and undo copies, moved
    // with WriteMemoryBlock/ReadMemoryBlock; the caller sizes the memory.
    virtual int GetDataSize() const;
    virtual void SaveToBuffer(char*& cursor) const;
    virtual void LoadFromBuffer(const char*& cursor);

    // Slot 16: 0 for the base and the abstract intermediate classes.
    virtual int GetKindCode() const;

    // Slots 17 to 21: merging a multiple selection into a template and
    // applying the template's given values back.
    virtual void AssignGiven(const TElement* other);
    virtual void MarkDifferences(const TElement* other);
    virtual bool IsSameClass(const TElement* other) const;
    virtual bool MatchesGiven(const TElement* other) const;
    virtual bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags);

    // Slots 22, 23: the solvers' text data file.
    virtual void WriteDatRecords(std::FILE* stream, int analysisKind);
    virtual bool ReadDatRecords(std::FILE* stream);

    // Slot 24: true when no error was found. The default refuses a point
    // element at either end of a run.
    virtual bool CheckModel(std::FILE* stream, int type);

    // Slots 25, 26: no value given / make every value not given.
    virtual bool IsUndefined() const;
    virtual void SetUndefined();

    // Slots 27 to 33: per-load-variant records. Kinds 7 and 8 of the undo
    // record carry the index (4 bytes) followed by the record.
    virtual void ClearVariant(int index);
    virtual void SetVariantCount(int count);
    virtual int AppendVariant(TUndoRecord* undo);
    virtual int InsertVariant(int index, TUndoRecord* undo);
    virtual void DeleteVariant(int index, TUndoRecord* undo);
    virtual void CopyVariant(int target, int source);
    virtual void LoadVariantFromBuffer(const char*& cursor, int index);

    // Slots 34 to 42: named quantities. Index -1 means the pipeline's
    // current load variant. SetValue, IsValueEqual and MarkValueMixed work
    // on the quantity's filter template, MarkValueMixedAlt on its pattern
    // template.
    virtual void* GetValuePtr(const TQuantityInfo* quantity, int index);
    // Writes at most size bytes (terminator included); answers the buffer.
    virtual char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size);
    virtual const char* GetEditFormat(const TQuantityInfo* quantity) const;
    // number points at the 32-bit integer or float pattern to store.
    virtual bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number);
    virtual bool CanEdit(const TQuantityInfo* quantity) const;
    virtual bool IsValueEqual(const TQuantityInfo* quantity);
    virtual void MarkValueMixed(const TQuantityInfo* quantity, int index);
    virtual void MarkValueMixedAlt(const TQuantityInfo* quantity, int index);
    virtual bool AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo);

    // Slot 43: the pipeline view's colour for the element; (-1, -1, -1) for
    // any other view, meaning no colour of its own.
    virtual CVector3D GetViewColor(const TOpenGLView* view, int index);
    // The pipeline view's label of the element for a display quantity, at
    // most size bytes; null when the element has none for it.
    virtual const char* GetLabelText(int quantity, char* buffer, std::size_t size);

    TPipeline* GetPipeline() const { return owner; }
    void SetPipeline(TPipeline* pipeline) { owner = pipeline; }

    // At most one of section and node is set; attaching to one clears the other.
    void AttachToSection(TSection* where);
    void AttachToNode(TNode* where);
    TSection* GetSection() const { return section; }
    TNode* GetNode() const { return node; }
    TSuperElement* GetRun() const;
    TSegment* GetSegment() const;

    // Node number on a node, signed section index on a section, else 0.
    int GetPlaceNumber() const;
    int GetNodeNumber() const;

    // SetName (text, undo record) is the base's: TUndoRecord is a name-change log.

    // Selection and visibility by the modes of a rectangle or fragment
    // selection: 0 replace, 1 intersect, 2 add, 3 subtract. Answer whether the
    // flag changed. SetSelected acts only on an element whose own flag is set.
    bool SetSelected(bool value, int mode);
    bool SetVisibleByMode(bool value, int mode);

    // The name cut to length characters and "..." for lists; length 0 or a
    // short enough name gives the name itself. A cut name lies in one shared
    // buffer, valid until the next call.
    const char* GetShortName(int length) const;

    // "Узел №..." or "Участок №..."; null (buffer untouched) when free.
    char* FormatPlace(char* buffer, std::size_t size) const;

    // The segments around the element's place; answers their count, 0 when free.
    int CollectAdjacentSegments(std::vector<TSegment*>& list) const;
    bool IsNodeDataElement() const;

protected:
    TPipeline* owner;               // not owned
    TSection* section = nullptr;    // not owned
    TNode* node = nullptr;          // not owned
};

// The pipe diameter at the element's place, to scale its symbol; 0 when free.
float GetElementDiameter(const TElement* element);
