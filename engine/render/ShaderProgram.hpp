#pragma once
// A linked GL program built from GLSL bodies without a #version line: the version header is
// prepended at load time ("#version 330 core" on desktop GL, "#version 300 es" + precision on GLES),
// so every body stays inside the subset both languages share. Used by the renderer and the UI renderer.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's log written to the error log, naming `name`.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
  void Use() const;
  // -1 when the uniform is absent or optimised away. Asked of GL once per name, then kept.
  int Location(const char* uniform) const;
  bool Valid() const { return program_ != 0; }

 private:
  unsigned program_ = 0;
  std::string name_;
  mutable std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace engine
