#pragma once
#include <string>

/// Who computed a race: a fingerprint of the running program's own executable and of the
/// shared libraries whose arithmetic enters the simulation (physics, the C and C++ runtime,
/// the maths library), as mapped into this process. Any change of code, compiler, flags or
/// of those libraries changes it; the same binary on the same system always gives the same
/// one. Read once, then kept.
class BuildIdentity {
public:
    /// 16 hex digits.
    static const std::string& get();
};
