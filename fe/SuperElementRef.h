#pragma once
// A matrix superelement inside a model; the model's list owns its records.
class CSuperElementRef {
public:
    CSuperElementRef() = default;
    CSuperElementRef(const CSuperElementRef&) = delete;
    CSuperElementRef& operator=(const CSuperElementRef&) = delete;
    virtual ~CSuperElementRef() = default;
};
