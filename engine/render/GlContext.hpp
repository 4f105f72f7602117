#pragma once
// Which GL context GPU objects belong to. Meshes and render textures upload lazily and remember
// the generation they uploaded in; a new context (a second window in one process) makes them
// upload again, and with no context at all they never touch GL (headless runs, exit-time statics).
namespace engine {

class GlContext {
 public:
  // 0 while no context is current; a new positive number for every context created.
  static int Generation() { return generation_; }
  static void OnCreated() { generation_ = ++counter_; }
  static void OnDestroyed() { generation_ = 0; }

 private:
  static inline int generation_ = 0;
  static inline int counter_ = 0;
};

}  // namespace engine
