#pragma once
// Base of the documents: the modified flag and the notification of the views.
// The model calls only inline and virtual members of it, so it needs no link
// to the document library.
class TDocument {
public:
    TDocument() = default;
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;
    virtual ~TDocument() = default;

    void SetModified(bool value) { modified = value; }
    bool IsModified() const { return modified; }

    // Tells every view of the document of a change (hint word and argument).
    // Views attach to documents in the view layer; until then there is none
    // to tell.
    virtual void UpdateAllViews(int hint, void* argument)
    {
        (void)hint;
        (void)argument;
    }

private:
    bool modified = false;
};
