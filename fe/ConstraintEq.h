#pragma once
// Constraint equations and named node and element sets; the model's lists
// own their records.
class CConstraintEq {
public:
    CConstraintEq() = default;
    CConstraintEq(const CConstraintEq&) = delete;
    CConstraintEq& operator=(const CConstraintEq&) = delete;
    virtual ~CConstraintEq() = default;
};

class CGridComponent {
public:
    CGridComponent() = default;
    CGridComponent(const CGridComponent&) = delete;
    CGridComponent& operator=(const CGridComponent&) = delete;
    virtual ~CGridComponent() = default;
};
