#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

/// Whether the context is OpenGL ES 3 (true) or desktop GL 3.3 core (false);
/// shaders are written once and get the matching first lines.
void SetShaderDialect(bool es);
bool shaderDialectIsEs();

/// Compiles and links a program from bodies written without a #version
/// line; logs "GlProgram : Build : ..." and returns 0 on failure.
GLuint BuildProgram(const char* name, const std::string& vertexBody,
                    const std::string& fragmentBody);

}  // namespace engine::gl
