#include "engine/ui/UiMesh.hpp"

namespace engine {

void UiMesh::AddQuad(const UiVertex (&c)[4], UiTextureRef texture) {
  const bool needsTexture = !texture.Empty();
  if (commands.empty() || (needsTexture && !commands.back().texture.Empty() && !(commands.back().texture == texture))) {
    commands.push_back(UiDrawCommand{texture, static_cast<std::uint32_t>(vertices.size()), 0});
  } else if (needsTexture && commands.back().texture.Empty()) {
    commands.back().texture = texture;  // a shape-only batch adopts the first texture it meets
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) vertices.push_back(c[i]);
  commands.back().count += 6;
}

}  // namespace engine
