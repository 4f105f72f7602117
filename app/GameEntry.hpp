#pragma once
// The one place the game joins the engine. main() calls it once, after the engine's services are
// in the runtime (engine::AppOptions, engine::Application, engine::Preferences — the stored level
// index already written) and before the first frame. The game builds its project-level container
// and loads its first scene here. Returns false when the game cannot start (exit code 1).
namespace engine {
class Runtime;
struct AppOptions;
}  // namespace engine

bool GameEntry(engine::Runtime& runtime, const engine::AppOptions& options);
