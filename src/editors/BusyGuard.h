#pragma once
// The main window's busy flag as the editors and the binder see it, and the
// guard that holds it set for a scope.

namespace qx {

class BusyFlag
{
public:
    virtual ~BusyFlag() = default;

    // Set while values are mirrored into controls: change handlers stay silent
    // and the model's setters send nothing.
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;

protected:
    BusyFlag() = default;
    BusyFlag(const BusyFlag&) = default;
    BusyFlag& operator=(const BusyFlag&) = default;
};

// Sets the busy flag for the scope and then puts back what it was, so a
// guard inside another leaves the flag set.
class BusyGuard
{
public:
    explicit BusyGuard(BusyFlag& flag) : flag_(flag), was_(flag.IsBusy()) { flag_.SetBusy(true); }
    ~BusyGuard() { flag_.SetBusy(was_); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    BusyFlag& flag_;
    bool was_;
};

} // namespace qx
