/*
 * Holds the service texts as compile-time constants, with no state and no code. The values, not
 * the identifiers, are what leaves the game: changing one splits the recorded events between an
 * old and a new name, or detaches an A/B test from its entry in the settings file.
 */
#pragma once
// Analytics event names, parameter names, A/B test names and advertisement placements.
// Every text the game sends to the ad and analytics service comes from here.
namespace coldsnap {

// The members are static, so they are used without an instance. The groups below keep apart texts
// that serve different calls, even where the wording is close.
struct Strings {
  // ---- events (LogEvent) ----------------------------------------------------
  static constexpr const char* LEVEL_FAIL_BALANCE = "level_fail_balance";  // event and its gold parameter
  static constexpr const char* LEVEL_SUCCESS_BALANCE = "level_success_balance";  // event and its gold parameter
  // Buying and equipping are separate events, each with a fire and an ice form, so a new item kind
  // needs a text in both pairs.
  static constexpr const char* SHOP_BUY_FIRE_ITEM = "shop_buy_fire_item";
  static constexpr const char* SHOP_BUY_ICE_ITEM = "shop_buy_ice_item";
  static constexpr const char* SHOP_EQUIPPED_FIRE_ITEM = "shop_equipped_fire_item";
  static constexpr const char* SHOP_EQUIPPED_ICE_ITEM = "shop_equipped_ice_item";
  static constexpr const char* MAIN_MENU = "main_menu";
  static constexpr const char* SETTINGS_BUTTON = "settings_button";
  static constexpr const char* SHOP_BUTTON = "shop_button";
  static constexpr const char* CONTINUE_SCREEN = "continue_screen";
  static constexpr const char* CONTINUE = "continue";
  static constexpr const char* GLOVE_SCREEN = "glove_screen";
  static constexpr const char* GLOVE_UPGRADE_ON_PROGRESS = "glove_upgrade_on_progress";
  static constexpr const char* GLOVE_SKIP = "glove_skip";
  static constexpr const char* REWARD_CARDS = "reward_cards";
  static constexpr const char* GOLD_SKILL = "gold_skill";

  // ---- parameters ---------------------------------------------------------
  static constexpr const char* LEVEL_ID = "level_id";
  // A parameter key, distinct from the two events above whose texts end in "_balance".
  static constexpr const char* BALANCE = "balance";
  static constexpr const char* GLOVE_UPGRADE_LEVEL = "glove_upgrade_level";
  static constexpr const char* GLOVE_UPGRADE_COST = "glove_upgrade_cost";

  // ---- A/B tests ----------------------------------------------------------
  static constexpr const char* BANNER_V0 = "banner_v0";
  // Must match the key under "ab_groups" exactly. A test without a group answers 0, which is also
  // this test's default, so a misspelling here would show no difference until the file sets
  // another group. For "banner_v0", whose default is 1, it would change the answer at once.
  static constexpr const char* INTER_V0 = "inter_v0";

  // ---- rewarded placements ------------------------------------------------
  static constexpr const char* X3_CLAIM_RW = "x3_claim";
  // The _RW ending belongs to the identifier only and is not part of the text, as with _IS in the
  // interstitial group.
  static constexpr const char* GET_REWARDED_SKIN_RW = "get_rewarded_skin";
  static constexpr const char* SKIP_LEVEL_RW = "skip_level";
  static constexpr const char* GET_SHOP_SKIN_RW = "get_shop_skin";
  static constexpr const char* MASTER_SKILL_BUTTON_RW = "master_skill_button";

  // ---- interstitial placements --------------------------------------------
  static constexpr const char* LEVEL_SUCCESS_IS = "level_success";
  // Close to other texts but not the same: this placement is "level_fail", the balance event is
  // "level_fail_balance" and the analytics level call writes "level_failed". A search or rename
  // should match the whole text.
  static constexpr const char* LEVEL_FAIL_IS = "level_fail";
  static constexpr const char* LEVEL_INTER_STAGE_IS = "level_inter_stage";
};

}  // namespace coldsnap
