#pragma once
#include <string>
#include <unordered_map>
#include "platform/core/Math.hpp"

/// A linked GLSL program with cached uniform locations. Needs a current GL context.
class GlShader {
public:
    /// Compiles and links; throws std::runtime_error with the driver's log on failure
    /// (our own shader sources failing is a bug, not bad data).
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void use() const;
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const Vec2& v);
    void set(const char* name, const Vec3& v);
    void set(const char* name, const Vec4& v);
    void set(const char* name, const Mat4& m);

private:
    int location(const char* name);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};
