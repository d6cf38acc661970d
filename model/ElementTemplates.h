#pragma once
// One default object of every element class, 36 in all, whose values stand
// for what is asked for rather than for a piece of pipe. A template belongs to
// no pipeline, section or node. Two sets live for the whole program: the
// filter set, which the fragment window edits and the named-quantity
// catalogue tests elements against, and the pattern set, against which the
// pipeline view tests picked elements and the copy-properties tool copies.
#include <array>
#include <memory>

class TElement;

class TElementTemplates {
public:
    static constexpr int Count = 36;

    // The templates in table order, with one load variant, nothing given,
    // and the selection flags of SetSelection (true).
    TElementTemplates();
    // Destroys the templates in reverse order.
    ~TElementTemplates();
    TElementTemplates(const TElementTemplates&) = delete;
    TElementTemplates& operator=(const TElementTemplates&) = delete;

    // The variant operations act on the 20 templates that carry per-variant
    // arrays; a bad index throws from the template's own slot.
    void SetVariantCount(int count);
    // The entries of the generic segment template's loads.
    int GetVariantCount() const;
    // The new variant is made not given; answers its index.
    int AppendVariant();
    // A not-given variant at the index, the later ones moving up.
    void InsertVariant(int index);
    void DeleteVariant(int index);
    // Copies the variant into every other variant of the current pipeline,
    // in every template.
    void SpreadVariant(int index);

    void ClearAll();
    // Marks the soil, stiffening-ring and generic-segment templates; unmarks
    // the other segment and point-element kinds, and the node, support and
    // load kinds only when asked to.
    void SetSelection(bool includingNodeAndSupportKinds);

    // The selection flag of the template of the element's kind; false when
    // no template has that kind.
    bool IsKindSelected(const TElement* element) const;
    // The first template in table order with the kind code; null when none.
    TElement* GetTemplate(int kind) const;
    // Whether the template of the element's kind gives nothing; true for the
    // kinds whose templates are not consulted (runs, parts, tees, forces...).
    bool IsTemplateUndefined(const TElement* element) const;

    // The templates in table order.
    TElement* GetAt(int position) const;

private:
    std::array<std::unique_ptr<TElement>, Count> Templates;
};

// Built during static set-up, while there is no current pipeline:
// the filter set and the pattern set.
extern TElementTemplates SelectionTemplates;
extern TElementTemplates CopyTemplates;
// The earlier names, kept until work begun under them has moved over.
inline TElementTemplates& FilterTemplates = SelectionTemplates;
inline TElementTemplates& PatternTemplates = CopyTemplates;
