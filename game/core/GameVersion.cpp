// Anchors the game library until its first subsystem lands.
namespace game {
const char* GameName() { return "Coldsnap"; }
}  // namespace game
