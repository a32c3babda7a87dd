#pragma once

// The nesting of BeginUpdate and EndUpdate calls: End says whether the last one closed (the
// count never goes below 0, so an extra End closes too).
class TUpdateCount
{
public:
    void Begin() { ++count_; }
    bool End()
    {
        if (count_ > 0)
            --count_;
        return count_ == 0;
    }
    bool Updating() const { return count_ > 0; }

private:
    int count_ = 0;
};
