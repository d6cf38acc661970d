#pragma once
// A section point of a run: a vertex of the run's polyline, an intermediate
// point placed by a distance along a straight part, or the middle point of an
// elbow. It owns the segment that starts there and the point elements
// attached to it; at a run's first and last section the elements go to the
// pipeline's node instead (except soil and stiffening rings).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Element.h"
#include "ElementList.h"
#include "Segment.h"
#include "Vector3D.h"

class TSuperElement;
class TNode;
class TSupport;

// Bits of TSection::Flags.
inline constexpr std::int32_t SectionFromLengthStep = 1;
inline constexpr std::int32_t SectionValveMiddle = 2;
inline constexpr std::int32_t SectionFromSoilStep = 4;

class TSection : public TElement {
public:
    explicit TSection(TSuperElement* run = nullptr);
    ~TSection() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    // Shown when the segment that covers the point is shown.
    bool IsVisible() const override;

    // Nothing of the section changes unless the whole record reads; any
    // failure is thrown as "Ошибка при чтении информации в сечении".
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    // Throws "Неизвестный маркер" for an unknown kind code, the section unchanged.
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 8; }
    void AssignGiven(const TElement*) override {}
    void MarkDifferences(const TElement*) override {}
    bool IsSameClass(const TElement*) const override { return true; }
    bool MatchesGiven(const TElement*) const override { return true; }
    // Records a snapshot of each increment component and of the distance that
    // differ from the other section's; copies nothing.
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // Geometry, copies of the segment and of every attached element; for
    // fresh sections (what this one held stays).
    void CopyFrom(const TSection& other);
    // Destroys the segment and the attached elements; the geometry stays.
    void Clear();
    // Links the segment and every attached element to this section.
    void RelinkElements();

    void AttachElement(TElement* element);
    // The caller owns what these answer.
    TElement* DetachElementOfKind(int kind);
    TElement* DetachRigidRing();
    TSegment* DetachSegment();
    void DeleteSegment();

    TSuperElement* GetRun() const { return Run; }
    // ~i (-1 - i) for the middle section of the elbow that starts at section i.
    std::int32_t GetIndex() const { return Index; }
    TSegment* GetSegment() const { return Segment; }

    bool IsFirst() const;
    bool IsLast() const;
    bool IsAtNode() const { return IsFirst() || IsLast(); }
    int GetNodeNumber() const;
    TNode* FindNode() const;
    TNode* GetOrCreateNode() const;
    bool IsWithinExtNodeLimit() const;
    float DistanceTo(const TSection& other) const;
    bool CoordinatesMatch(const TSection& other, float tolerance) const;
    bool HasInvalidIncrement() const;
    bool IsBare(bool strict) const;

    bool IsVertex() const;
    bool IsIntermediatePoint() const { return Distance != 0.0f; }
    bool IsElbowMiddle() const { return Index < 0; }
    bool StartsElbow() const;
    bool EndsElbow() const;

    // Throws "Нарушение дипазона" for an index beyond the run's count.
    TSection* GetPrevSection() const;
    TSection* Next() const;
    TSection* StepBack(bool enterElbows) const;
    TSection* StepForward(bool enterElbows) const;
    TSegment* GetOwningSegment() const;
    int CollectTouchingSegments(std::vector<TSegment*>& list) const;
    // Appends the segments the point belongs to: at a run end every run-end
    // segment of its node; else the segment of the nearest vertex at or
    // before it and, at a vertex that starts no elbow, the segment before
    // (a null entry when there is none). Answers the list's count.
    int CollectOwningSegments(std::vector<TSegment*>& list) const;
    // The first visible segment of CollectOwningSegments; null when none.
    TSegment* FindVisibleSegment() const;
    // The run's result point of this section (an elbow middle: its start
    // section's point plus 2).
    std::int32_t GetResultPoint() const;
    TSegment* GetSegmentForKind(int kind) const;
    TElement* FindElementOfKind(int kind) const;
    TElement* FindTee() const;
    TElement* FindVessel() const;
    TElement* FindCap() const;
    TSupport* FindSupport() const;
    // The axes of the support FindSupport finds, true; the global axes and
    // false when there is none.
    bool GetSupportAxes(CVector3D& x, CVector3D& y, CVector3D& z) const;
    // The local frame at the point: the own segment's where the segment
    // before it is hidden, else the run's frame at the index.
    void GetLocalAxes(CVector3D& first, CVector3D& second, CVector3D& axis, float angle) const;
    // A run end whose node carries a tee that is not a tee detail.
    bool HasTeeOfOtherForm() const;
    // A run end at a clean three-run junction (under the norms 7, 202, 302
    // and 702 a skew branch too); OnPipe also needs, under the other norms,
    // a straight pipe as the first main-line run's end segment.
    bool IsTeeJunction() const;
    bool IsTeeJunctionOnPipe() const;
    // A new section of the run at this index or behind it, recorded as
    // added when an undo record is given.
    TSection* InsertBefore(TUndoRecord* undo);
    TSection* InsertAfter(TUndoRecord* undo);
    // The own segment's answer or its predecessor's; without a segment, that
    // of the segment whose straight part holds the point.
    bool IsAtType2Tee() const;
    // The arm of the elbow that ends where this point's straight part begins.
    float GetArmLengthBefore() const;

    // --- increment editing ---
    // Moves a vertex by a displacement; with apply false only answers
    // whether it can.
    bool SetIncrements(float dx, float dy, float dz, TUndoRecord* undo, bool apply);
    void MoveTo(const CVector3D& target, TUndoRecord* undo);
    bool CanShiftBy(float offset) const;
    // A new point at the signed offset, the neighbour that lies exactly
    // there, or null.
    TSection* InsertNeighbourPoint(float offset, TUndoRecord* undo);
    bool CanInsertElementAt(float length) const;
    // Null, the run unchanged, when the element cannot be centred here.
    TSegment* InsertElementAt(float length, const TSegment* pattern, TUndoRecord* undo);
    void MakeIntermediate(TUndoRecord* undo);
    // Answers the section that stood before this one; this one is recorded
    // as removed, or destroyed.
    TSection* RemovePoint(TUndoRecord* undo);
    TSegment* AppendSegment(const TSegment* pattern, const CVector3D& target, bool withElbow, TUndoRecord* undo);
    bool CanInsertElbow(const class TElbow* pattern) const;
    class TElbow* InsertElbow(const class TElbow* pattern, TUndoRecord* undo);
    float GetBendCosine() const;
    float GetBendAngle() const;
    float GetCharacteristicSize() const;
    bool GetPipeData(class TPipe& out) const;
    bool GetPipeDataBothSides(class TPipe& before, class TPipe& after) const;
    float GetPrevElbowArmLength() const;
    // --- end of increment editing ---

    // --- typed element access ---
    // By class (an element of a derived class matches). At the first and the
    // last section GetOrCreate works on the node there, made when missing
    // (null only when no node can be made); Take looks in the section's own
    // list, then in its node's; DeleteAll thins out the section's own list,
    // into the undo record when one is given, else destroying.
    class TMertvOpor* GetOrCreateMertvOpor();
    class TNepodvOpor* GetOrCreateNepodvOpor();
    class TSlideOpor* GetOrCreateSlideOpor();
    class TNaprOpor* GetOrCreateNaprOpor();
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
    class TDynLib* GetOrCreateDynLib();
    class TAddStress* GetOrCreateAddStress();
    class TRastag* GetOrCreateRastag();
    class TFlanc* GetOrCreateFlanc();

    // The segments meeting at the section: inside a run the segment of the
    // vertex before it and its own; at a run end every run-end segment of
    // its node. Answers the count.
    int CollectAdjacentSegments(std::vector<class TSegment*>& list) const;

    TSupport* TakeSupport();
    TPower* TakePower();
    TMass* TakeMass();
    TVibr* TakeVibr();
    TDyn* TakeDyn();
    class TVibrMeterage* TakeVibrMeterage();
    TDynLib* TakeDynLib();
    TAddStress* TakeAddStress();
    TRastag* TakeRastag();
    TFlanc* TakeFlanc();
    class TMarker* TakeMarker();
    class TRigidRing* TakeRigidRing();
    class TGround* TakeGround();

    void DeleteAllPower(TUndoRecord* undo = nullptr);
    void DeleteAllMass(TUndoRecord* undo = nullptr);
    void DeleteAllDynLib(TUndoRecord* undo = nullptr);
    void DeleteAllGround(TUndoRecord* undo = nullptr);
    // --- end of typed element access ---

    TSegment* Segment = nullptr;       // owned
    TSuperElement* Run = nullptr;      // not owned; set by the run
    std::int32_t Index = 0;            // set by the run
    CVector3D Increment;
    float Distance = 0.0f;
    std::int32_t Flags = 0;
    CVector3D Coordinates;
    TElementList<TElement> Elements;   // attached point elements, owned
    bool SeismicForceOutput = false;   // "Вывод усилий в сейсмике"
    std::uint8_t DetailMark = 0;

private:
    TPipeline* GetRunPipeline() const;
    TElement* FindOwnElementOfKind(int kind) const;
    TElement* FindNodeElementOfKind(int kind) const;
    CVector3D GetLegacyIncrement() const;
};

// The pipe size at an element's place: the largest outer diameter of the
// segments there (a size of the owning segment when that is 0); at a node
// the largest over the end sections of its runs; 0 when unattached.
float GetElementPipeDiameter(const TElement* element);
