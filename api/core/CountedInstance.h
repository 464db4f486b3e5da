#pragma once
// Base of every API object that enters it in the process-wide set of live
// objects for its whole lifetime (see LeakChecker).

namespace API {

class CountedInstance {
public:
    CountedInstance();
    virtual ~CountedInstance();

    CountedInstance(const CountedInstance&) = delete;
    CountedInstance& operator=(const CountedInstance&) = delete;
};

}  // namespace API
