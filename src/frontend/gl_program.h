#pragma once

#include <string>
#include <string_view>

#include "frontend/gl.h"

namespace Torvane::Frontend {

/// A linked vertex + fragment shader pair. Needs a current OpenGL context for its whole life.
class GlProgram {
public:
    /// Compiles and links; throws std::runtime_error naming `name` and carrying the driver's log.
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return program_; }
    void Use() const;
    /// -1 when the program has no such active uniform (the driver may drop unused ones).
    GLint Uniform(const char* uniformName) const;

private:
    std::string name_;
    GLuint program_ = 0;
};

}  // namespace Torvane::Frontend
