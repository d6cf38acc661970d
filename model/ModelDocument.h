#pragma once
// The document as the model sees it: the one thing a model object tells the
// document it lives in. The document implements it; the model reaches it
// through CurrentDocument and never links the document library.
class TModelDocument {
public:
    virtual void SetModified(bool value) = 0;

protected:
    TModelDocument() = default;
    TModelDocument(const TModelDocument&) = default;
    TModelDocument& operator=(const TModelDocument&) = default;
    ~TModelDocument() = default;
};
