// Feeds arbitrary bytes to the template, scene and data-asset loaders; whatever loads is spawned.
// The first byte picks the loader. Seed with the fixture files:
//   build-fuzz/TemplateFuzz -runs=1000000 tests/fuzz/corpus tests/fixtures/assets/resources/Fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"

namespace {

enum class Mode { Walk, Run };

// Contains a list of its own type, so input can nest drops inside drops and exercise the loader's
// recursion.
struct FuzzDrop {
  int gold = 0;
  engine::Color colour;
  std::vector<FuzzDrop> more;
  static void Describe(engine::TypeBuilder<FuzzDrop>& t) {
    t.Field("gold", &FuzzDrop::gold).Field("colour", &FuzzDrop::colour).Field("more", &FuzzDrop::more);
  }
};

// Covers the kinds of value a data asset can hold here: text, numbers, a list, an enum, a nested
// struct, and pointers to another asset and to a template. Both pointers start null and may stay
// so.
struct FuzzData {
  std::string id;
  float value = 0;
  std::vector<int> list;
  Mode mode = Mode::Walk;
  FuzzDrop drop;
  const FuzzData* next = nullptr;
  const engine::Template* spawn = nullptr;
  static void Describe(engine::TypeBuilder<FuzzData>& t) {
    t.Field("id", &FuzzData::id)
        .Field("value", &FuzzData::value)
        .Field("list", &FuzzData::list)
        .Field("mode", &FuzzData::mode)
        .Field("drop", &FuzzData::drop)
        .Field("next", &FuzzData::next)
        .Field("spawn", &FuzzData::spawn);
  }
};

class FuzzPart : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FuzzPart>& t) { t.Field("_n", &FuzzPart::_n).Field("_v", &FuzzPart::_v); }
  int _n = 0;
  engine::Vec3 _v{0};
};
ENGINE_REGISTER_BEHAVIOUR(FuzzPart);

class FuzzThing : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FuzzThing>& t) {
    t.Field("_b", &FuzzThing::_b)
        .Field("_s", &FuzzThing::_s)
        .Field("_flags", &FuzzThing::_flags)
        .Field("_object", &FuzzThing::_object)
        .Field("_transform", &FuzzThing::_transform)
        .Field("_part", &FuzzThing::_part)
        .Field("_parts", &FuzzThing::_parts)
        .Field("_any", &FuzzThing::_any)
        .Field("_data", &FuzzThing::_data)
        .Field("_template", &FuzzThing::_template)
        .Field("_drop", &FuzzThing::_drop)
        .Field("_n", &FuzzThing::_n)
        .Field("_v", &FuzzThing::_v);
  }
  // Touch what was set, so a bad reference shows up under the sanitizers.
  void Awake() override {
    // Input may leave any handle unset, so each is tested before use. Reading through it and
    // storing the result makes a real memory access for the sanitizers to check.
    if (auto* p = _part.Get()) _n += p->_n;
    for (auto& h : _parts)
      if (h) _n += h->_n;
    if (_object) _s += _object->Name();
    if (_transform) _v += _transform->Position();
    if (_any) _s += _any->Name();
  }
  bool _b = false;
  std::string _s;
  // A vector of bool packs its elements into bits and hands out proxies instead of bool
  // references, so it tests a different path from the other lists.
  std::vector<bool> _flags;
  engine::Handle<engine::GameObject> _object;
  engine::Handle<engine::Transform> _transform;
  engine::Handle<FuzzPart> _part;
  std::vector<engine::Handle<FuzzPart>> _parts;
  engine::Handle<engine::Behaviour> _any;
  const FuzzData* _data = nullptr;
  const engine::Template* _template = nullptr;
  FuzzDrop _drop;
  int _n = 0;
  engine::Vec3 _v{0};
};
ENGINE_REGISTER_BEHAVIOUR(FuzzThing);

class FuzzChild : public FuzzThing {
 public:
  // Adds no fields of its own, so what is tested is reading the base's fields into a derived
  // behaviour.
  static void Describe(engine::TypeBuilder<FuzzChild>& t) { t.Inherit<FuzzThing>(); }
};
ENGINE_REGISTER_BEHAVIOUR(FuzzChild);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Refusals are the expected outcome; COLDSNAP_FUZZ_VERBOSE=1 shows them when replaying one input.
  static const bool quiet = [] {
    engine::Log::SetConsole(std::getenv("COLDSNAP_FUZZ_VERBOSE") != nullptr);
    return true;
  }();
  (void)quiet;
  // Must come before data[0] is read and size - 1 computed, which would wrap round for an empty
  // input.
  if (size == 0) return 0;
  // Built once and shared by all inputs in the process, while the runtime below is new for each.
  static engine::Assets assets(COLDSNAP_SOURCE_DIR "/tests/fixtures");
  // A view into the fuzzer's buffer, with no terminating zero and valid only during this call.
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::Runtime rt;
  // The remainder picks the branch: a first byte of 123 gives 0, 7 gives 1 and 5 gives 2, the
  // default.
  switch (data[0] % 3) {
    case 0: {
      auto t = assets.ParseTemplate("fuzz.json", text);
      if (t) {
        // Spawned twice from one parse: first with no placement, then with a position and rotation
        // under the first copy. The frame afterwards runs the runtime with both in the scene.
        engine::GameObject& a = (*t)->Spawn(rt.ActiveScene());
        (*t)->Spawn(rt.ActiveScene(), engine::Vec3(1, 2, 3), engine::Euler(10, 20, 30), &a.GetTransform());
        rt.Frame(1.0f / 60.0f);
      }
      break;
    }
    case 1: {
      auto t = assets.ParseTemplate("fuzz.json", text, true);
      if (t) {
        // Dormant objects are built first and switched on afterwards, and only those that exist
        // and are marked active.
        for (auto& r : (*t)->BuildDormant(rt.ActiveScene()))
          if (r.object && r.active) r.object->SetActive(true);
        rt.Frame(1.0f / 60.0f);
      }
      break;
    }
    default: {
      // The asset itself is only parsed; a template it refers to is spawned, without a frame being
      // run.
      auto d = assets.ParseData<FuzzData>("fuzz.json", text);
      if (d && (*d)->spawn) (*d)->spawn->Spawn(rt.ActiveScene());
      break;
    }
  }
  return 0;
}
