/*
 * Builds a GL program from two source strings and sets its uniforms by name. The constructor
 * compiles both stages, links them and throws with the driver's log if a step fails. Each set goes
 * through location, which asks GL once per name and then answers from the map. The glUniform calls
 * write to the program currently in use, so use must come before set.
 */
#include "platform/backends/gl/GlShader.hpp"
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace {
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log; at least one
    // zeroed char keeps the result a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(s, false);
        glDeleteShader(s);
        throw std::runtime_error("GlShader: compile failed: " + log);
    }
    return s;
}
} // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(program_, true);
        // A throwing constructor never reaches the destructor, so the program is deleted here,
        // after its log has been read.
        glDeleteProgram(program_);
        throw std::runtime_error("GlShader: link failed: " + log);
    }
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

void GlShader::use() const { glUseProgram(program_); }

int GlShader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A name GL does not know is cached as -1, which the glUniform calls silently ignore.
    locations_.emplace(name, loc);
    return loc;
}

void GlShader::set(const char* name, int v) { glUniform1i(location(name), v); }
void GlShader::set(const char* name, float v) { glUniform1f(location(name), v); }
void GlShader::set(const char* name, const Vec2& v) { glUniform2fv(location(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const Vec3& v) { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const Vec4& v) { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m)); }
