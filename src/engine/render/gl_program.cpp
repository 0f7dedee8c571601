/*
 * Turns shader bodies written without a version line into linked GL programs. BuildProgram
 * compiles a vertex and a fragment stage, puts the prefix for the current dialect in front of
 * both, links them and hands the program to the caller, who then owns it. The dialect is one
 * process-wide flag read at compile time, so SetShaderDialect has to run before a build; programs
 * already built keep the dialect they had.
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

bool& Es() {
  static bool es = true;
  return es;
}

std::string Prefix() {
  // Both dialects read the same bodies: ES needs a default float precision,
  // desktop GL ignores precision qualifiers.
  return Es() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
}

GLuint Compile(const char* name, GLenum kind, const std::string& body) {
  const std::string source = Prefix() + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null and is 0 when there is no log; one zeroed
    // char still gives a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error(std::string("GlProgram : Build : ") + name +
               (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

void SetShaderDialect(bool es) { Es() = es; }

bool shaderDialectIsEs() { return Es(); }

GLuint BuildProgram(const char* name, const std::string& vertexBody,
                    const std::string& fragmentBody) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  // Checked after both compiles, so one attempt logs the errors of both stages.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are just marked for deletion; they go when the program does, so
  // neither path below frees them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    Log::Error(std::string("GlProgram : Build : ") + name + " does not link: " + log.data());
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::gl
