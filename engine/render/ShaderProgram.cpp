/*
 * Compiles two GLSL bodies, links them into one GL program and answers uniform lookups for it.
 * Build comes first, with a GL context current; the program handle is stored only after a
 * successful link, and Use and Location work on that handle.
 */
#include "engine/render/ShaderProgram.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

std::string Header() {
  // GLSL ES gives fragment shaders no default float precision, so it is declared here, ahead of
  // the body.
  if (!epoxy_is_desktop_gl()) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

unsigned Compile(GLenum kind, std::string_view name, std::string_view body) {
  // The copy also supplies the terminating zero that glShaderSource relies on when no lengths are
  // passed; a string_view need not have one.
  const std::string src = Header() + std::string(body);
  const GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Errorf("ShaderProgram {}: {} shader does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  // With the context already gone GL has freed the program with it (and a GL call would fault).
  if (program_ && SDL_GL_GetCurrentContext()) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vs, std::string_view fs) {
  name_ = name;
  locations_.clear();
  const unsigned v = Compile(GL_VERTEX_SHADER, name, vs);
  const unsigned f = Compile(GL_FRAGMENT_SHADER, name, fs);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Errorf("ShaderProgram {}: does not link: {}", name, log);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) const {
  for (const auto& [name, location] : locations_)
    if (name == uniform) return location;
  const int location = glGetUniformLocation(program_, uniform);
  // A -1 is kept too, so an absent uniform costs no second query.
  locations_.emplace_back(uniform, location);
  return location;
}

}  // namespace engine
