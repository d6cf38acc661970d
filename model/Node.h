#pragma once
// A numbered point where runs begin and end. One class, two roles: the nodes
// of the pipeline's node list carry the elements attached at the node; the
// nodes of the node index list the runs that meet there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Element.h"
#include "ElementList.h"
#include "Vector3D.h"

class TSupport;

class TNode : public TElement {
public:
    explicit TNode(TPipeline* ownerPipeline = nullptr);
    ~TNode() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    // Whether any end segment at the node is visible; a node without a
    // pipeline keeps its own flag.
    bool IsVisible() const override;
    // Passed on to every attached element.
    void SetVisible(bool value) override;

    // Record of releases from 201003 on: number, per element its kind code
    // and record, closing 0. Up to 201002 a fixed record: number, the one
    // support as a general-support image behind a flag, then behind a flag
    // each the spring hanger, rigid hanger, shock absorber, loads, mass and
    // (from 200502) the vibration and the dynamic action. Nothing changes
    // unless the whole record reads.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // The support the fixed record holds: the first one that has a
    // general-support type code and is no anchor (anchors have their own
    // table in those files); null when none.
    TSupport* FindFixedRecordSupport() const;
    // Whether the fixed record of that release keeps the element.
    bool IsInFixedRecord(const TElement* element, int version) const;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same within the bytes available behind the cursor: an element code
    // or image that runs past them throws "Не достаточная длина буфера" and
    // the node keeps what it had.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 3; }
    void AssignGiven(const TElement*) override {}
    void MarkDifferences(const TElement*) override {}
    bool IsSameClass(const TElement*) const override { return true; }
    bool MatchesGiven(const TElement*) const override { return true; }
    bool ApplyGiven(const TElement*, TUndoRecord*, int) override { return false; }
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool CheckModel(std::FILE* stream, int type) override;

    // Number and copies of the other node's elements; runs and position stay.
    void Assign(const TNode& other);

    TSuperElement* GetFirstRun() const;
    // For the first run at the node: its first section when it starts here,
    // else its last; null when no run is found.
    TSection* GetSection() const;
    // The first run in list order that starts or ends here: its first or last segment.
    TSegment* GetEndSegment() const;
    std::int32_t CollectSegments(std::vector<TSegment*>& list) const;
    // Appends each run that starts here and each that ends here (a run from
    // the node to itself twice); answers the list's count.
    std::int32_t CollectRuns(std::vector<TSuperElement*>& list) const;
    // The runs that start or end here; a run from the node to itself once.
    std::int32_t CountRuns() const;
    // The largest segment diameter at the end sections of the runs that meet
    // here; 0 when none.
    float GetDiameter() const;
    // Whether the number is one of the pipeline's external nodes.
    bool IsExternal() const;
    // For a node of the node index: the junction flags of the three runs
    // that meet here (1 not three runs, 2 no straight main line, then the
    // defects of TPipeline::FindTeeRunsAtNode); the main line and the
    // branch go into result when one is given.
    int ClassifyTeeRuns(std::vector<TSuperElement*>* result) const;
    // Visible when one of the end segments at the node is.
    void UpdateVisibility();
    bool HasAttachedElements() const { return !Elements.IsEmpty(); }
    // Sets every attached element's node link to this node, then lets the
    // first tee mark the pieces of its tee detail.
    void AttachElements();
    void ApplyTeeTemplate();

    TElement* FindElementOfKind(int kind) const;
    // Unlinks the first element of the kind; the caller owns it.
    TElement* TakeElementOfKind(int kind);
    void DeleteElementsOfKind(int kind);

    // Whether a node may carry an element of that kind in a buffer or file.
    static bool IsNodeElementKind(int kind);

    // --- typed element access ---
    // By class (an element of a derived class matches). GetOrCreate never
    // answers null; Take hands the first element of the class to the caller
    // (null when none); DeleteAll removes every element of the class, into
    // the undo record when one is given, else destroying it.
    class TMertvOpor* GetOrCreateMertvOpor();
    class TNepodvOpor* GetOrCreateNepodvOpor();
    class TSlideOpor* GetOrCreateSlideOpor();
    class TNaprOpor* GetOrCreateNaprOpor();
    class TCommonOpor* GetOrCreateCommonOpor();
    class TLinksOpor* GetOrCreateLinksOpor();
    class TPrug* GetOrCreatePrug();
    class TUpOpor* GetOrCreateUpOpor();
    class TPodvesk* GetOrCreatePodvesk();
    class TAmort* GetOrCreateAmort();
    class TDamper* GetOrCreateDamper();
    class TPower* GetOrCreatePower();
    class TMass* GetOrCreateMass();
    class TVibr* GetOrCreateVibr();
    class TDyn* GetOrCreateDyn();
    class TVibrMeterage* GetOrCreateVibrMeterage();
    class TDynLib* GetOrCreateDynLib();
    class TAddStress* GetOrCreateAddStress();
    class TRastag* GetOrCreateRastag();
    class TFlanc* GetOrCreateFlanc();
    class TMarker* GetOrCreateMarker();
    class TTroinik* GetOrCreateTroinik();
    class TVessel* GetOrCreateVessel();
    class TCap* GetOrCreateCap();

    class TSupport* TakeSupport();
    TMertvOpor* TakeMertvOpor();
    TPower* TakePower();
    TMass* TakeMass();
    TVibr* TakeVibr();
    TDyn* TakeDyn();
    TVibrMeterage* TakeVibrMeterage();
    TMarker* TakeMarker();
    TTroinik* TakeTroinik();
    TVessel* TakeVessel();
    TCap* TakeCap();

    void DeleteAllTroinik(TUndoRecord* undo = nullptr);
    void DeleteAllVessel(TUndoRecord* undo = nullptr);
    // --- end of typed element access ---

    TElementList<TElement> Elements;   // owned
    TElementList<TSuperElement> Runs;  // node-index nodes only; not owned
    CVector3D Position;

private:
    bool ReadFixedRecord(std::FILE* file, int version);
    void WriteFixedRecord(std::FILE* file, int version) const;

public:
    // --- node numbers ---
    // For undo snapshots of the node's number.
    std::int32_t* NumberAddress() { return &number; }
    // --- end of node numbers ---
};
