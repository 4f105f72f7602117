// Feeds arbitrary text to the user record's reader: it must never crash, and a record it reads
// must write out as a text that reads back cleanly to the same record. Seed with
// tests/fuzz/corpus/user_data:
//   build-fuzz/UserDataFuzz -runs=1000000 tests/fuzz/corpus/user_data
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/UserData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  coldsnap::UserData record;
  const coldsnap::UserData::ParseResult result = coldsnap::UserData::FromJson(text, record);
  if (!result.readable) return 0;
  if (record.Gold < 0) std::abort();
  if (record.BoughtShopFireSkins.size() > coldsnap::UserData::kMaxListEntries ||
      record.BoughtShopIceSkins.size() > coldsnap::UserData::kMaxListEntries)
    std::abort();
  const std::string written = record.ToJson();
  coldsnap::UserData back;
  const coldsnap::UserData::ParseResult again = coldsnap::UserData::FromJson(written, back);
  if (!again.readable || !again.problems.empty() || back.ToJson() != written) std::abort();
  return 0;
}
